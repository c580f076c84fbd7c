// The in-game theme shop's two templates. "CustomizeShopInGame" shows the themes as a scrolling list
// (two columns in portrait, one line in landscape) of ordinary rows with their prices.
// "CustomizeShopInGame_Brenlow" is a carousel in one card for both orientations: it starts at the first
// row (the selected theme leads the list) and its rows are in-game rows, so every theme it shows can be
// tried for free.

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/themeshop/CustomizeShopInGame.h"
#include "rewards/themeshop/ThemeShopArt.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;
using Shop = CustomizeShopInGame;
using theme_shop_art::ListShape;

constexpr float kListTop = 120;

GameObject& Card(GameObject& root, Shop& shop, engine::Vector2 size) {
    GameObject& card = GameObject::Create("MainContent", &root);
    if (size.x > 0) {
        W::Place(card, {0.5f, 0.5f}, {0, 0}, size);
    } else {
        W::Stretch(card, 28);
    }
    W::RoundedImage(card, size.x > 0 ? size : engine::Vector2{640, 900}, 28, W::PanelColor());
    W::PlacedLabel(card, "Title", {0.5f, 1}, {0, -56}, {420, 60}, "txtThemes", "Themes", 42, W::InkColor())
        .alignment = engine::TextAnchor::MiddleCenter;
    W::CloseButton(card).onClick.AddListener(
        W::Call<ThemeRowScreen>(shop, &ThemeRowScreen::onCloseBtnPressed));
    return card;
}

// A layout's content root ("Content_Portrait" / "Content_Landscape") below the title.
GameObject& LayoutRoot(GameObject& card, const char* name) {
    GameObject& root = GameObject::Create(name, &card);
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({20, 20});
    rect.SetOffsetMax({-20, -kListTop});
    GameObject& contents = GameObject::Create("contents", &root);
    W::Stretch(contents, 0);
    return contents;
}

void BuildList(GameObject& root) {
    W::Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    auto& shop = root.AddComponent<Shop>();
    GameObject& card = Card(root, shop, {0, 0});
    shop.ContentObjects_Portrait[0] = Shop::Obj(&theme_shop_art::ThemeList(
        LayoutRoot(card, "Content_Portrait"), "themes", ListShape::Column, false, shop.themeItem));
    shop.ContentObjects_Landscape[0] = Shop::Obj(&theme_shop_art::ThemeList(
        LayoutRoot(card, "Content_Landscape"), "themes", ListShape::Row, false, shop.themeItem_LandScape));
}

void BuildCarousel(GameObject& root) {
    W::Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    auto& shop = root.AddComponent<Shop>();
    shop.SeparateList = true;
    shop.CurrentIndexThemeID = 0;
    GameObject& card = Card(root, shop, {640, 520});

    GameObject& window = GameObject::Create("Carousel", &card);
    W::Place(window, {0.5f, 0.5f}, {0, -30},
             {theme_shop_art::kCarouselWidth, customise_rows::kThemeHeight + 40});
    shop.ContentObjects_Portrait[0] =
        Shop::Obj(&theme_shop_art::ThemeList(window, "themes", ListShape::Carousel, true, shop.themeItem));

    engine::Handle<Shop> handle(&shop);
    shop.PreThemeButton = Shop::Obj(
        &theme_shop_art::ArrowButton(card, "PreThemeButton", false, {0, 0.5f}, {50, -30}, 70, [handle] {
            if (handle) handle->onPrePressedPressed(nullptr);
        }));
    shop.nextThemeButton = Shop::Obj(
        &theme_shop_art::ArrowButton(card, "nextThemeButton", true, {1, 0.5f}, {-50, -30}, 70, [handle] {
            if (handle) handle->onNextPressedPressed(nullptr);
        }));
}

}  // namespace

void CustomizeShopInGame::RegisterTemplates() {
    customise_rows::RegisterTemplates();
    engine::Templates::Register("CustomizeShopInGame", BuildList);
    engine::Templates::Register("CustomizeShopInGame_Brenlow", BuildCarousel);
}

}  // namespace game
