// The "GamePlayAssistNew" template: the arrow pad, a round translucent plate with four arrows (and four
// diagonal ones the board shows on boards that move that way) around a grip the player drags it by.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/GamePlayAssistPopupNew.h"
#include "hud/HudArt.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kPadSize = 260;

GameObject& Placed(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

void Arrow(GamePlayAssistPopupNew& pad, GameObject& parent, int dir, float angleDeg, bool diagonal) {
    const float rad = angleDeg * 3.14159265f / 180.0f;
    const float reach = diagonal ? 92.0f : 84.0f;
    GameObject& holder = Placed(parent, diagonal ? "Diagonal" : "Arrow",
                                {std::cos(rad) * reach, std::sin(rad) * reach}, {76, 76});
    GameObject& btn = Placed(holder, "btn", {0, 0}, {76, 76});
    auto& disc = btn.AddComponent<engine::Image>();
    disc.sprite = engine::ShapeSprites::Circle(76, Color::white());
    disc.color = Color(1, 1, 1, 0.9f);
    engine::Handle<GamePlayAssistPopupNew> handle(&pad);
    btn.AddComponent<engine::Button>().onClick.AddListener([handle, dir] {
        if (handle) handle->OnArrowClick(dir);
    });
    GameObject& mark = Placed(btn, "mark", {0, 0}, {34, 30});
    auto& tri = mark.AddComponent<engine::Image>();
    tri.sprite = engine::ShapeSprites::Triangle(34, 30, true, Color::white());
    tri.color = hud_art::ButtonRim();
    tri.raycastTarget = false;
    mark.transform().localEulerAngles = {0, 0, angleDeg - 90};
    if (diagonal) holder.SetActive(false);
    pad.JoyStickDirectionObj.push_back(&holder);
}

void Build(GameObject& root) {
    auto& rootRect = engine::EnsureRectTransform(root);
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& popup = Placed(root, "GamePlayAssistPopup", {0, 0}, {kPadSize, kPadSize});
    auto& pad = popup.AddComponent<GamePlayAssistPopupNew>();
    // The plate takes the drag; the arrows on it take the taps.
    GameObject& plate = Placed(popup, "bg", {0, 0}, {kPadSize, kPadSize});
    auto& plateImage = plate.AddComponent<engine::Image>();
    plateImage.sprite = engine::ShapeSprites::Circle(static_cast<int>(kPadSize), Color::white());
    plateImage.color = Color(0.13f, 0.16f, 0.26f, 0.55f);
    pad.JoyStickBgList.push_back(&plate);
    auto& hit = popup.AddComponent<engine::Image>();
    hit.color = Color(1, 1, 1, 0);
    GameObject& arrows = Placed(popup, "ArrowBgRoot", {0, 0}, {kPadSize, kPadSize});
    pad.JoyStickArrowBgRoot = &arrows;
    // Direction numbers: up 0, right 1, down 2, left 3, then the diagonals up-right .. left-up.
    Arrow(pad, arrows, 0, 90, false);
    Arrow(pad, arrows, 1, 0, false);
    Arrow(pad, arrows, 2, 270, false);
    Arrow(pad, arrows, 3, 180, false);
    Arrow(pad, arrows, 4, 45, true);
    Arrow(pad, arrows, 5, 315, true);
    Arrow(pad, arrows, 6, 225, true);
    Arrow(pad, arrows, 7, 135, true);
    GameObject& grip = Placed(popup, "grip", {0, 0}, {56, 56});
    auto& gripImage = grip.AddComponent<engine::Image>();
    gripImage.sprite = engine::ShapeSprites::RingSector(28, 16, 0, 360, Color::white());
    gripImage.color = Color(1, 1, 1, 0.7f);
    gripImage.raycastTarget = false;
    GameObject& hand = Placed(popup, "hand", {60, -80}, {60, 60});
    hud_art::AddIcon(hand, hud_art::Icon::Pad, 50, hud_art::Accent());
    hand.SetActive(false);
    pad.hand = &hand;
    pad.JoyStickHand = &hand;
}

}  // namespace

void GamePlayAssistPopupNew::RegisterTemplate() {
    engine::Templates::Register("GamePlayAssistNew", Build);
}

}  // namespace game
