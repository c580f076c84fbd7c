// The in-game theme shop's two templates. "CustomizeShopInGame" shows the themes as a scrolling list
// (two columns in portrait, two lines in landscape) of ordinary rows with their prices.
// "CustomizeShopInGame_Brenlow" is a carousel of one content for both orientations, whose card lays
// itself out per orientation (CarouselLayout): narrow upright, wide with the neighbouring themes
// veiled when turned. It starts at the first row (the selected theme leads the list) and its rows are
// in-game rows, so every theme it shows can be tried for free.

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/themeshop/CarouselLayout.h"
#include "rewards/themeshop/CustomizeShopInGame.h"
#include "rewards/themeshop/ThemeShopArt.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;
using Shop = CustomizeShopInGame;
using theme_shop_art::ListShape;

constexpr float kListTop = 120;

// The card's title and close button; `backgrounds` are drawn under them first.
void CardTop(GameObject& card, Shop& shop) {
    W::PlacedLabel(card, "Title", {0.5f, 1}, {0, -56}, {420, 60}, "txtThemes", "Themes", 42, W::InkColor())
        .alignment = engine::TextAnchor::MiddleCenter;
    W::CloseButton(card).onClick.AddListener(
        W::Call<ThemeRowScreen>(shop, &ThemeRowScreen::onCloseBtnPressed));
}

GameObject& Card(GameObject& root, Shop& shop) {
    GameObject& card = GameObject::Create("MainContent", &root);
    W::Stretch(card, 28);
    W::RoundedImage(card, {640, 900}, 28, W::PanelColor());
    CardTop(card, shop);
    return card;
}

// One rounded card face per orientation, each drawn at its own size so its corners stay round.
GameObject& CardFace(GameObject& card, const char* name, engine::Vector2 size) {
    GameObject& face = GameObject::Create(name, &card);
    W::Stretch(face, 0);
    W::RoundedImage(face, size, 28, W::PanelColor()).raycastTarget = true;
    return face;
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
    GameObject& card = Card(root, shop);
    shop.ContentObjects_Portrait[0] = Shop::Obj(&theme_shop_art::ThemeList(
        LayoutRoot(card, "Content_Portrait"), "themes", ListShape::Column, false, shop.themeItem));
    shop.ContentObjects_Landscape[0] =
        Shop::Obj(&theme_shop_art::ThemeList(LayoutRoot(card, "Content_Landscape"), "themes",
                                             ListShape::TwoRows, false, shop.themeItem_LandScape));
}

void BuildCarousel(GameObject& root) {
    W::Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    auto& shop = root.AddComponent<Shop>();
    shop.SeparateList = true;
    shop.CurrentIndexThemeID = 0;
    auto& layout = root.AddComponent<CarouselLayout>();

    GameObject& card = GameObject::Create("MainContent", &root);
    W::Place(card, {0.5f, 0.5f}, {0, 0}, CarouselLayout::kPortraitCard);
    layout.card = &card;
    layout.portraitFace = &CardFace(card, "FacePortrait", CarouselLayout::kPortraitCard);
    layout.landscapeFace = &CardFace(card, "FaceLandscape", CarouselLayout::kLandscapeCard);
    CardTop(card, shop);

    GameObject& window = GameObject::Create("Carousel", &card);
    W::Place(window, {0.5f, 0.5f}, {0, -40},
             {theme_shop_art::kCarouselWidth, customise_rows::kThemeHeight + 40});
    layout.window = &window;
    GameObject& themes =
        theme_shop_art::ThemeList(window, "themes", ListShape::Carousel, true, shop.themeItem);
    shop.ContentObjects_Portrait[0] = Shop::Obj(&themes);
    if (GameObject* viewport = themes.FindChild("Scroll View/Viewport"))
        layout.rows = viewport->GetComponent<engine::GridLayoutGroup>();
    // Turned, the themes either side show through a veil that keeps their buttons out of reach.
    const auto veil = [&](const char* name, float x) {
        GameObject& cover = GameObject::Create(name, &window);
        W::Place(cover, {0.5f, 0.5f}, {x, 0},
                 {theme_shop_art::kCarouselWidth, customise_rows::kThemeHeight + 40});
        cover.AddComponent<engine::Image>().color = engine::Color(0.96f, 0.95f, 0.92f, 0.6f);
        cover.SetActive(false);
        return Shop::Obj(&cover);
    };
    layout.previousVeil = veil("PreviousVeil", -theme_shop_art::kCarouselWidth);
    layout.nextVeil = veil("NextVeil", theme_shop_art::kCarouselWidth);

    engine::Handle<Shop> handle(&shop);
    shop.PreThemeButton = Shop::Obj(
        &theme_shop_art::ArrowButton(card, "PreThemeButton", false, {0.5f, 0.5f}, {-245, -40}, 70, [handle] {
            if (handle) handle->onPrePressedPressed(nullptr);
        }));
    shop.nextThemeButton = Shop::Obj(
        &theme_shop_art::ArrowButton(card, "nextThemeButton", true, {0.5f, 0.5f}, {245, -40}, 70, [handle] {
            if (handle) handle->onNextPressedPressed(nullptr);
        }));
    layout.previousButton = shop.PreThemeButton;
    layout.nextButton = shop.nextThemeButton;
}

}  // namespace

void CustomizeShopInGame::RegisterTemplates() {
    customise_rows::RegisterTemplates();
    engine::Templates::Register("CustomizeShopInGame", BuildList);
    engine::Templates::Register("CustomizeShopInGame_Brenlow", BuildCarousel);
}

}  // namespace game
