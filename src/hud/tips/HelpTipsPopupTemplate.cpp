// The "HelpTipsPopup" template: a dimming that takes every tap, the pointing hand and the info panel
// with its skip button, all drawn by code.

#include <cmath>

#include "base/ScreenNames.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "hud/tips/HelpTipsPopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;

// Side of the square hand picture in pixels; HandSprite divides by it to get the 0..1 coordinates.
constexpr int kHand = 128;

// A pointing hand: a fist with the index finger up, on coordinates 0..1.
bool PointingHand(float x, float y) {
    // The fist is a rounded box: the distance outside an inner box around (0.55, 0.3) must stay
    // under 0.1. It spans x from 0.29 to 0.81 and y from 0.08 to 0.52, with y pointing up.
    const float fx = std::fmax(0.0f, std::fabs(x - 0.55f) - 0.16f),
                fy = std::fmax(0.0f, std::fabs(y - 0.3f) - 0.12f);
    const bool fist = std::sqrt(fx * fx + fy * fy) < 0.1f;
    // The strip starts at 0.35, inside the fist, so no gap shows between the two. The circle below
    // has the strip's half width as its radius and rounds the end off at about 0.935.
    const bool finger = std::fabs(x - 0.36f) < 0.075f && y > 0.35f && y < 0.86f;
    const bool tip = std::sqrt((x - 0.36f) * (x - 0.36f) + (y - 0.86f) * (y - 0.86f)) < 0.075f;
    return fist || finger || tip;
}

std::shared_ptr<engine::Sprite> HandSprite() {
    // Drawn on the first call and shared from then on.
    static const auto sprite = std::make_shared<engine::Sprite>(
        "tips-hand",
        engine::ShapeSprites::Rasterize(
            kHand, kHand, [](float px, float py) { return PointingHand(px / kHand, py / kHand); },
            Color::white()));
    return sprite;
}

// Adds the component just when it is missing, so Build can call this repeatedly on one object.
engine::RectTransform& Rect(GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::RectTransform>();
}

engine::Text& Label(GameObject& parent, const char* name, const char* txtID, int size, Color color) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors a negative size is a margin: in the 622 by 142 panel the text gets
    // 586 by 118.
    rect.SetSizeDelta({-36, -24});
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = size;
    // A long translation may shrink to half the size, for instance from 28 to 14.
    text.resizeTextMinSize = size / 2;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    // Taps pass through the text to the button under it.
    text.raycastTarget = false;
    object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

// Builds the parts from back to front, so the hand and the panel draw over the dimming. The names
// "info-text" and "skip" are looked up by HelpTipsPopup and "HandContent" by the main menu's shop
// button, so a rename has to be made there too.
void Build(GameObject& root) {
    auto& rootRect = Rect(root);
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    root.AddComponent<engine::GraphicRaycaster>();
    auto& popup = root.AddComponent<HelpTipsPopup>();

    GameObject& dim = GameObject::Create("BlackBg", &root);
    Rect(dim).SetAnchors({0, 0}, {1, 1});
    Rect(dim).SetSizeDelta({0, 0});
    dim.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.72f);
    // The click handlers hold a handle and test it, since a click could otherwise reach a popup
    // already destroyed.
    engine::Handle<HelpTipsPopup> owner(&popup);
    dim.AddComponent<engine::Button>().onClick.AddListener([owner] {
        if (owner) owner->OnTappedScreen();
    });

    GameObject& hand = GameObject::Create("HandContent", &root);
    Rect(hand).SetSizeDelta({110, 110});
    auto& picture = hand.AddComponent<engine::Image>();
    picture.sprite = HandSprite();
    picture.color = Color::FromRgba8(255, 236, 200);
    // The hand lies over the target, which must still get the tap.
    picture.raycastTarget = false;
    // A gentle tap-tap of the hand so the eye finds it.
    auto& animator = hand.AddComponent<engine::Animator>();
    engine::Handle<GameObject> held(&hand);
    animator.AddState(
        "Tap", 1.0f,
        [held](float t) {
            if (!held) return;
            // The absolute sine peaks twice per cycle: the scale is 1 at t = 0, 0.88 at 0.25 and 1
            // again at 0.5, which makes two taps a second.
            const float s = 1 - 0.12f * std::fabs(std::sin(t * 6.2831853f));
            held->transform().localScale = {s, s, 1};
        },
        {}, true);
    // Hidden until PointHandAt has a target for it.
    hand.SetActive(false);
    popup.handObj = &hand;

    GameObject& info = GameObject::Create("infoParent", &root);
    Rect(info).SetSizeDelta({622, 142});
    auto& panel = info.AddComponent<engine::Image>();
    panel.sprite = engine::ShapeSprites::RoundedRect(96, 96, 28);
    panel.type = engine::Image::Type::Sliced;
    panel.color = Color::FromRgba8(246, 243, 236);
    auto& infoPanel = info.AddComponent<HelpInfoPanel>();
    infoPanel.thisRect = &Rect(info);
    Label(info, "info-text", "txtMazeHelp2", 28, Color::FromRgba8(34, 38, 58));

    GameObject& skip = GameObject::Create("skip", &info);
    // Hung on the panel's lower right corner, with its pivot 80 to the left and 30 below, so it
    // doesn't cover the text.
    auto& skipRect = Rect(skip);
    skipRect.SetAnchors({1, 0}, {1, 0});
    skipRect.SetAnchoredPosition({-80, -30});
    skipRect.SetSizeDelta({150, 56});
    auto& body = skip.AddComponent<engine::Image>();
    body.sprite = engine::ShapeSprites::RoundedRect(64, 64, 28);
    body.type = engine::Image::Type::Sliced;
    body.color = Color::FromRgba8(52, 120, 220);
    skip.AddComponent<engine::Button>().onClick.AddListener([owner] {
        if (owner) owner->OnSkipButtonPressed();
    });
    Label(skip, "label", "txtSkipLevel", 24, Color::white());
    // Both start hidden. EnableInfoPanel shows the panel after the tip number is known and decides
    // about the skip button each time.
    skip.SetActive(false);
    info.SetActive(false);
    popup.infoParent = &info;
}

}  // namespace

// Has to run before a screen spawns the popup by this name.
void HelpTipsPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kHelpTipsPopup, Build);
}

}  // namespace game
