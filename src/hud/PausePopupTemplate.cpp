// The "PausePopup" template: a dimmed backdrop and a white panel with the title, a close cross, the four
// switch rows, the shop row, and the resume and leave buttons.

#include "base/ScreenNames.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PlacedObject.h"
#include "hud/HudArt.h"
#include "hud/PausePopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using hud_art::Icon;
using Press = void (PausePopup::*)();

// Adds a text child that fills its parent: the anchors span the parent and the zero size delta
// adds no margin. The authored wording is set directly, and txtID gives the locale component the
// key for the translated one.
engine::Text& Caption(GameObject& parent, const char* txtID, const char* authored, int size, Color color,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    GameObject& object = GameObject::Create("Text", &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& text = object.AddComponent<engine::Text>();
    text.text = authored;
    text.fontSize = size;
    text.alignment = align;
    text.color = color;
    // The text takes no raycasts, so a tap on the wording goes to the button beneath it.
    text.raycastTarget = false;
    object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

// Makes an object call one of the popup's press methods when clicked. The listener holds a handle
// instead of the reference, so a click that arrives after the popup is destroyed does nothing.
void Tap(GameObject& object, PausePopup& popup, Press press) {
    engine::Handle<PausePopup> handle(&popup);
    object.AddComponent<engine::Button>().onClick.AddListener([handle, press] {
        if (handle) (handle.get()->*press)();
    });
}

// Gives an object a rounded background. Slicing stretches the middle and leaves the corners alone,
// so a small sprite serves a larger object: the 96 by 96 panel sprite covers 540 by 580 with its
// corners still at radius 28.
engine::Image& Sliced(GameObject& object, int w, int h, float radius, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::ShapeSprites::RoundedRect(w, h, radius);
    image.type = engine::Image::Type::Sliced;
    image.color = color;
    return image;
}

// A row: an icon, its name and, for a switch, a track with the on-state fill and the knob.
GameObject& Row(GameObject& panel, PausePopup& popup, const char* name, Icon icon, const char* txtID,
                const char* authored, Press press, bool isSwitch) {
    // Every row starts at y 0 below the panel's top edge; StackRows gives it its real height when
    // the popup is enabled.
    GameObject& row = Placed(panel, name, {0.5f, 1}, {0, 0}, {460, 64});
    hud_art::AddIcon(Placed(row, "iconHolder", {0, 0.5f}, {36, 0}, {56, 56}), icon, 48, hud_art::PanelInk());
    GameObject& label = Placed(row, "label", {0, 0.5f}, {200, 0}, {260, 60});
    Caption(label, txtID, authored, 32, hud_art::PanelInk(), engine::TextAnchor::MiddleLeft);
    if (isSwitch) {
        // ButtonAnim finds the knob and the fill by the paths btnOn/btnOn_sliced and
        // btnOn/btnEnable_sliced, so these three names and their nesting must stay as they are.
        GameObject& button = Placed(row, "btnOn", {1, 0.5f}, {-60, 0}, {120, 60});
        Sliced(button, 120, 60, 30, Color::FromRgba8(196, 200, 212));
        Tap(button, popup, press);
        // The fill has the track's full size and is made before the knob, so the knob is drawn
        // over it. When its alpha goes to 0 the grey track shows through.
        GameObject& enable = Placed(button, "btnEnable_sliced", {0.5f, 0.5f}, {0, 0}, {120, 60});
        Sliced(enable, 120, 60, 30, Color::FromRgba8(70, 170, 100)).raycastTarget = false;
        // At x 30 the 52 wide knob ends at 56, 4 units short of the track's end at 60, and the
        // same holds on the left at -30. It gets no sprite here, because ButtonAnim assigns the on
        // or off badge.
        GameObject& knob = Placed(button, "btnOn_sliced", {0.5f, 0.5f}, {30, 0}, {52, 52});
        auto& knobImage = knob.AddComponent<engine::Image>();
        knobImage.raycastTarget = false;
    } else {
        // The shop row has no btnOn child, as it opens a screen and has no state to show.
        GameObject& button = Placed(row, "btn-shop", {1, 0.5f}, {-60, 0}, {120, 60});
        Sliced(button, 120, 60, 30, hud_art::Accent());
        Tap(button, popup, press);
        hud_art::AddIcon(button, Icon::Shop, 44, Color::white());
    }
    return row;
}

void BigButton(GameObject& panel, PausePopup& popup, const char* name, Vector2 at, Color color, Icon icon,
               const char* txtID, const char* authored, Press press) {
    // The button is 220 wide, so the icon holder spans 16 to 64 from its left edge and the label
    // 72 to 212.
    GameObject& button = Placed(panel, name, {0.5f, 0}, at, {220, 84});
    Sliced(button, 120, 84, 28, color);
    Tap(button, popup, press);
    hud_art::AddIcon(Placed(button, "iconHolder", {0, 0.5f}, {40, 0}, {48, 48}), icon, 40, Color::white());
    // Clear of the icon, so a long word shrinks rather than runs into it.
    GameObject& label = Placed(button, "label", {0.5f, 0.5f}, {32, 0}, {140, 80});
    Caption(label, txtID, authored, 30, Color::white());
}

void Build(GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    // Added before any button is made, since each one needs the popup for its callback.
    auto& popup = root.AddComponent<PausePopup>();
    root.AddComponent<engine::GraphicRaycaster>();
    // Both badges are 52 across, the size of the knob that shows them.
    popup.onBadge = engine::ShapeSprites::Circle(52, Color::white());
    popup.offBadge = engine::ShapeSprites::Circle(52, Color::FromRgba8(240, 240, 244));

    // Created before the panel so that it is drawn behind it, darkening the whole screen to 70
    // percent.
    GameObject& backdrop = GameObject::Create("BlackBg", &root);
    auto& backdropRect = engine::EnsureRectTransform(backdrop);
    backdropRect.SetAnchors({0, 0}, {1, 1});
    backdropRect.SetSizeDelta({0, 0});
    backdrop.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.7f);

    GameObject& panel = Placed(root, "backBgWhite", {0.5f, 0.5f}, {0, 0},
                               {PausePopup::kPanelWidth, PausePopup::kPanelHeight});
    Sliced(panel, 96, 96, 28, Color::FromRgba8(250, 247, 240));
    // Kept so that SetOnStartUI can shrink the panel when rows are hidden.
    popup.backBgWhite = &engine::EnsureRectTransform(panel);

    GameObject& title = Placed(panel, "Text-Title", {0.5f, 1}, {0, -52}, {360, 70});
    Caption(title, "txtPause", "Paused", 44, hud_art::PanelInk());
    GameObject& close = Placed(panel, "btn-close", {1, 1}, {-46, -46}, {64, 64});
    auto& closeImage = close.AddComponent<engine::Image>();
    closeImage.sprite = engine::ShapeSprites::Circle(64, Color::white());
    closeImage.color = Color::FromRgba8(220, 90, 80);
    Tap(close, popup, &PausePopup::OnCloseButtonPressed);
    hud_art::AddIcon(close, Icon::Close, 44, Color::white());

    // Each row is stored in the field that SetOnStartUI and the switch handlers use to reach it. A
    // row left out here would never be hidden, stacked or animated.
    popup.tSound =
        &Row(panel, popup, "tSound", Icon::Sound, "txtSound", "Sound", &PausePopup::OnSoundBtnPressed, true);
    popup.tMusic =
        &Row(panel, popup, "tMusic", Icon::Music, "txtMusic", "Music", &PausePopup::OnMusicBtnPressed, true);
    popup.tJoystick = &Row(panel, popup, "tJoystick", Icon::Pad, "txtArrowPad", "Arrow pad",
                           &PausePopup::OnJoyStickBtnPressed, true);
    popup.tVibration = &Row(panel, popup, "tVibration", Icon::Vibration, "txtVibration", "Vibration",
                            &PausePopup::OnVibrationBtnPressed, true);
    popup.SpotShop = &Row(panel, popup, "SpotShop", Icon::Theme, "txtThemes", "Themes",
                          &PausePopup::OnSpotShopButtonPressed, false);

    // These two hang from the panel's bottom edge while the rows hang from its top, so they move
    // up with the edge when the panel shrinks. At x -120 and 120 with a width of 220 they leave a
    // gap of 20 between them.
    BigButton(panel, popup, "btn-leave", {-120, 62}, Color::FromRgba8(200, 80, 70), Icon::Home, "txtLeave",
              "Leave", &PausePopup::OnEpisodeButtonPressed);
    BigButton(panel, popup, "btn-resume", {120, 62}, Color::FromRgba8(70, 150, 90), Icon::Play, "txtResume",
              "Resume", &PausePopup::OnPlayButtonPressed);
}

}  // namespace

void PausePopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kPausePopup, Build);
}

}  // namespace game
