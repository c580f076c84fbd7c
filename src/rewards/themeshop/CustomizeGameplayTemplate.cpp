// The "CustomizeGameplay" template: a clear veil over the board and two panels, each a one-line list of
// ordinary theme rows with its close button. The portrait panel stands above the theme button with
// the pointer under it; the landscape panel stands to the button's left. Each panel's object is the
// point it is placed by: the bottom middle in portrait, the right middle in landscape.

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/themeshop/CustomizeGameplay.h"
#include "rewards/themeshop/ThemeShopArt.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;
using Popup = CustomizeGameplay;
using theme_shop_art::ListShape;

constexpr Vector2 kPanel{620, customise_rows::kThemeHeight + 110};
constexpr float kGap = 70;  // between the button's centre and the panel's edge

GameObject& Panel(GameObject& anchor, Popup& popup, Vector2 offset, Popup::Obj& content,
                  Popup::Obj& rowTemplate) {
    GameObject& panel = GameObject::Create("panel", &anchor);
    W::Place(panel, {0.5f, 0.5f}, offset, kPanel);
    W::RoundedImage(panel, kPanel, 26, W::PanelColor());
    W::CloseButton(panel).onClick.AddListener(
        W::Call<ThemeRowScreen>(popup, &ThemeRowScreen::onCloseBtnPressed));
    GameObject& list = GameObject::Create("list", &panel);
    auto& rect = engine::EnsureRectTransform(list);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({16, 16});
    rect.SetOffsetMax({-16, -76});
    content = Popup::Obj(&theme_shop_art::ThemeList(list, "content", ListShape::Row, false, rowTemplate));
    return panel;
}

GameObject& Anchor(GameObject& root, const char* name, Vector2 pivot) {
    GameObject& anchor = GameObject::Create(name, &root);
    auto& rect = W::Place(anchor, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.SetPivot(pivot);
    anchor.SetActive(false);  // shown once placed by the theme button
    return anchor;
}

void Build(GameObject& root) {
    W::Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    GameObject& veil = GameObject::Create("BlackBg", &root);
    W::Stretch(veil, 0);
    veil.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.25f);
    auto& popup = root.AddComponent<Popup>();

    GameObject& portrait = Anchor(root, "popup", {0.5f, 0});
    Panel(portrait, popup, {0, kGap + kPanel.y / 2}, popup.ContentObject_Portrait, popup.themeItem);
    GameObject& pointer = GameObject::Create("arrow", &portrait);
    W::Place(pointer, {0.5f, 0.5f}, {0, kGap - 18}, {44, 26});
    auto& tip = pointer.AddComponent<engine::Image>();
    tip.sprite = theme_shop_art::PointerSprite(44, 26);
    tip.color = W::PanelColor();
    tip.raycastTarget = false;
    popup.popup = Popup::Obj(&portrait);
    popup.arrow = Popup::Obj(&pointer);

    GameObject& landscape = Anchor(root, "popupLandscape", {1, 0.5f});
    Panel(landscape, popup, {-(kGap + kPanel.x / 2), 0}, popup.ContentObject_Landscape,
          popup.themeItem_LandScape);
    popup.popupLandscape = Popup::Obj(&landscape);
}

}  // namespace

void CustomizeGameplay::RegisterTemplate() {
    customise_rows::RegisterTemplates();
    engine::Templates::Register("CustomizeGameplay", Build);
}

}  // namespace game
