/*
 * Builds the cards that shop rows are made from. Each builder lays down the card, adds the
 * component of its kind, then creates the pictures and the shared state elements, storing handles
 * to them in the component's fields. Nothing here knows a concrete item: pictures and titles start
 * blank and the state elements hidden until a row is given its data. RegisterTemplates files the
 * builders under the names TemplateName gives, so both sides of a lookup should take the name from
 * there.
 */
#include "rewards/customise/CustomiseRowTemplates.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/customise/S_AvatarItem.h"
#include "rewards/customise/S_ShapeItem.h"
#include "rewards/customise/S_ThemeItem.h"

namespace game::customise_rows {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

constexpr Vector2 kButton{150, 56};
// Height of the state elements' centre above the card's foot. At 56 high they cover 12 to 68,
// which the title or picture above has to clear.
constexpr float kButtonY = 40;

// Must run first in a builder: the children are created in drawing order, so the highlight and the
// background end up behind the pictures and buttons added later.
GameObject& Card(GameObject& row, Vector2 size) {
    auto& rect = row.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    // The rect's size is repeated as the preferred size, so a layout group that arranges rows by
    // preferred size agrees with the card's own measure.
    auto& layout = row.AddComponent<engine::LayoutElement>();
    layout.preferredWidth = size.x;
    layout.preferredHeight = size.y;
    // The highlight of the selected item, behind everything else of the card.
    GameObject& frame = GameObject::Create("frame", &row);
    // The negative inset lets the highlight stick out 4 on each side, which is why its image is 8
    // larger both ways: 208 by 258 behind a 200 by 250 card.
    W::Stretch(frame, -4);
    W::RoundedImage(frame, {size.x + 8, size.y + 8}, 26, Color::FromRgba8(255, 196, 60)).raycastTarget =
        false;
    frame.SetActive(false);
    GameObject& back = GameObject::Create("bg", &row);
    W::Stretch(back, 0);
    W::RoundedImage(back, size, 22, Color::white()).raycastTarget = false;
    return row;
}

// The four state elements along the card's foot; every one starts hidden.
void StateButtons(GameObject& row, CustomiseRow& parts) {
    // The four elements share one spot and would cover each other if shown together; DecideRowLook
    // turns on at most one of them for an item.
    GameObject& on = GameObject::Create("checkOn", &row);
    W::Place(on, {0.5f, 0}, {0, kButtonY}, {64, 56});
    W::RoundedImage(on, {64, 56}, 18, W::GreenColor());
    on.AddComponent<engine::Button>();
    engine::Text& tick = W::FixedLabel(on, "tick", "", "\u2713", 40);
    tick.color = Color::white();
    tick.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(tick.gameObject());
    on.SetActive(false);
    parts.checkOn = CustomiseRow::Obj(&on);

    engine::Button& off = W::FlatButton(row, "checkOff", {0.5f, 0}, {0, kButtonY}, kButton, W::BlueColor(),
                                        "txtUseItem", "Use");
    off.gameObject().SetActive(false);
    parts.checkOff = CustomiseRow::Obj(&off.gameObject());

    engine::Button& video =
        W::FlatButton(row, "video", {0.5f, 0}, {0, kButtonY}, kButton, W::GreenColor(), "txtFree", "FREE");
    video.gameObject().SetActive(false);
    parts.video = CustomiseRow::Obj(&video.gameObject());

    // The label is created without text because the price belongs to the item, which a template
    // does not know; coinTxt keeps the label reachable for it.
    engine::Button& coin =
        W::FlatButton(row, "coin", {0.5f, 0}, {0, kButtonY}, kButton, W::OrangeColor(), "", "");
    GameObject& icon = GameObject::Create("icon", &coin.gameObject());
    W::Place(icon, {0, 0.5f}, {30, 0}, {36, 36});
    levelend_art::DrawCoin(icon, 36);
    // The button's own label is found by its child name; without a child called "Text", coinTxt
    // stays unset.
    if (GameObject* label = coin.gameObject().FindChild("Text")) {
        auto& rect = *label->GetComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        // Makes room for the coin: on the 150 wide button the label becomes 90 wide and, moved 20
        // right, covers 50 to 140, while the icon covers 12 to 48.
        rect.SetSizeDelta({-60, -12});
        rect.SetAnchoredPosition({20, 0});
        parts.coinTxt = engine::Handle<engine::Text>(label->GetComponent<engine::Text>());
    }
    coin.gameObject().SetActive(false);
    parts.coin = CustomiseRow::Obj(&coin.gameObject());
}

engine::Text& Title(GameObject& row, float y) {
    engine::Text& title =
        W::PlacedLabel(row, "title", {0.5f, 0}, {0, y}, {170, 34}, "", "", 24, W::InkColor());
    title.alignment = engine::TextAnchor::MiddleCenter;
    return title;
}

void BuildTheme(GameObject& row, bool inGame) {
    // Measured up from the foot of the 250 high card, the button covers 12 to 68, the title 72 to
    // 106 and the preview 108 to 240. Changing one of these sizes or offsets means checking its
    // neighbours.
    Card(row, {kThemeWidth, kThemeHeight});
    auto& item = row.AddComponent<S_ThemeItem>();
    item.isInGameThem = inGame;
    // The preview, the name and the button stack down the card without touching.
    engine::Image& preview = W::Picture(row, "themeImage", {0.5f, 1}, {0, -76}, {132, 132}, nullptr);
    item.themeImage = engine::Handle<engine::Image>(&preview);
    item.ThemeTitle = engine::Handle<engine::Text>(&Title(row, 89));
    StateButtons(row, item);
}

void BuildShape(GameObject& row) {
    // The two pictures sit side by side with a gap of 10: their centres are 40 either side of the
    // middle and each is 70 wide.
    Card(row, {kShapeWidth, kShapeHeight});
    auto& item = row.AddComponent<S_ShapeItem>();
    engine::Image& start = W::Picture(row, "shapeImageStart", {0.5f, 1}, {-40, -60}, {70, 70}, nullptr);
    engine::Image& end = W::Picture(row, "shapeImageEnd", {0.5f, 1}, {40, -60}, {70, 70}, nullptr);
    item.shapeImageStart = engine::Handle<engine::Image>(&start);
    item.shapeImageEnd = engine::Handle<engine::Image>(&end);
    item.shapeTitle = engine::Handle<engine::Text>(&Title(row, 92));
    StateButtons(row, item);
}

void BuildAvatar(GameObject& row) {
    Card(row, {kAvatarWidth, kAvatarHeight});
    auto& item = row.AddComponent<S_AvatarItem>();
    // Both frames are 128 wide circles in the same place, made before the 116 wide picture so that
    // it covers their middle and leaves a ring of 6. The plain ring starts visible and the
    // highlighted one hidden, as for an avatar that is not selected.
    GameObject& onFrame = GameObject::Create("checkOnFrame", &row);
    W::Place(onFrame, {0.5f, 1}, {0, -72}, {128, 128});
    W::RoundedImage(onFrame, {128, 128}, 64, Color::FromRgba8(255, 196, 60)).raycastTarget = false;
    onFrame.SetActive(false);
    GameObject& offFrame = GameObject::Create("checkOffFrame", &row);
    W::Place(offFrame, {0.5f, 1}, {0, -72}, {128, 128});
    W::RoundedImage(offFrame, {128, 128}, 64, Color::FromRgba8(214, 210, 200)).raycastTarget = false;
    item.checkOnFrame = CustomiseRow::Obj(&onFrame);
    item.checkOffFrame = CustomiseRow::Obj(&offFrame);
    engine::Image& picture = W::Picture(row, "avatarImage", {0.5f, 1}, {0, -72}, {116, 116}, nullptr);
    item.avatarImage = engine::Handle<engine::Image>(&picture);
    StateButtons(row, item);
}

}  // namespace

const char* TemplateName(CustomiseKind kind, bool landscape) {
    switch (kind) {
        case CustomiseKind::Shape:
            return landscape ? "CustomizeShopPopup/shapeItem_LandScape" : "CustomizeShopPopup/shapeItem";
        case CustomiseKind::Theme:
            return landscape ? "CustomizeShopPopup/themeItem_LandScape" : "CustomizeShopPopup/themeItem";
        case CustomiseKind::Avatar:
            break;
    }
    return landscape ? "CustomizeShopPopup/avatarItem_LandScape" : "CustomizeShopPopup/avatarItem";
}

void RegisterTemplates() {
    // Portrait and landscape use the same builders; only the registered names differ.
    for (bool landscape : {false, true}) {
        engine::Templates::Register(TemplateName(CustomiseKind::Shape, landscape), BuildShape);
        // The lambda fixes BuildTheme's second argument, since a builder receives just the row;
        // false marks the theme as a shop row.
        engine::Templates::Register(TemplateName(CustomiseKind::Theme, landscape),
                                    [](GameObject& row) { BuildTheme(row, false); });
        engine::Templates::Register(TemplateName(CustomiseKind::Avatar, landscape), BuildAvatar);
    }
}

}  // namespace game::customise_rows
