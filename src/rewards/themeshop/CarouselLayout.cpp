/*
 * Lays out the theme carousel for portrait or landscape and scales its card to fit the area it
 * sits in. Apply does the full layout when the component is enabled and on each orientation event;
 * it ends in FitToScreen, which LateUpdate also calls to follow a changed width. The two share
 * wide_ for the card size and fittedWidth_ for the width last fitted.
 */
#include "rewards/themeshop/CarouselLayout.h"

#include <algorithm>

#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "frame/orientation/OrientationDetector.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/themeshop/ThemeShopArt.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
constexpr float kSlot = theme_shop_art::kCarouselWidth;
constexpr float kWindowHeight = customise_rows::kThemeHeight + 40;
constexpr float kScreenMargin = 40;

void SetSize(const CarouselLayout::Obj& object, Vector2 size) {
    if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeDelta(size);
}

void SetX(const CarouselLayout::Obj& object, float x) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

engine::ScreenOrientation CurrentOrientation() {
    return OrientationDetector::Exists() ? OrientationDetector::Instance().currentOrientation
                                         : engine::Screen::orientation();
}

}  // namespace

void CarouselLayout::OnEnable() {
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { Apply(orientation); });
    // Changes made while disabled were not heard, so the current orientation is applied at once.
    Apply(CurrentOrientation());
}

void CarouselLayout::OnDisable() {
    // The handler captures this, so it must not outlive the component.
    orientationChanged_.Reset();
}

void CarouselLayout::LateUpdate() {
    FitToScreen();
}

void CarouselLayout::Apply(engine::ScreenOrientation orientation) {
    // Other orientation values keep the layout already in place.
    if (orientation != engine::ScreenOrientation::Portrait &&
        orientation != engine::ScreenOrientation::LandscapeLeft)
        return;
    wide_ = orientation == engine::ScreenOrientation::LandscapeLeft;
    const Vector2 cardSize = wide_ ? kLandscapeCard : kPortraitCard;
    SetSize(card, cardSize);
    if (portraitFace) portraitFace->SetActive(!wide_);
    if (landscapeFace) landscapeFace->SetActive(wide_);
    // Three slots when wide: the current theme in the middle one, its neighbours either side.
    const float windowWidth = wide_ ? 3 * kSlot : kSlot;
    SetSize(window, {windowWidth, kWindowHeight});
    if (engine::GridLayoutGroup* grid = rows.get()) {
        // The side space centres a row in its slot; when wide, one extra slot of padding puts the
        // first row in the middle slot instead of the left one.
        const int side = static_cast<int>((kSlot - customise_rows::kThemeWidth) / 2);
        grid->padding.left = side + (wide_ ? static_cast<int>(kSlot) : 0);
        grid->SetLayoutDirty();
    }
    for (const Obj* veil : {&previousVeil, &nextVeil}) {
        if (*veil) (*veil)->SetActive(wide_);
    }
    const float arrowX = windowWidth / 2 + (wide_ ? 40.0f : 0.0f);
    SetX(previousButton, -arrowX);
    SetX(nextButton, arrowX);
    // No real width is -1, so the fit runs again even when the width is unchanged; the card size
    // may be new.
    fittedWidth_ = -1;
    FitToScreen();
}

void CarouselLayout::FitToScreen() {
    const auto* area = gameObject().GetComponent<engine::RectTransform>();
    auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
    if (!area || !rect) return;
    const float width = area->rect().width;
    if (width == fittedWidth_ || width <= 0) return;
    fittedWidth_ = width;
    const Vector2 cardSize = wide_ ? kLandscapeCard : kPortraitCard;
    const float height = area->rect().height;
    // The margin is 40 in all, not per side, and 1 caps the scale so the card is never enlarged: a
    // card 600 wide in an area 540 wide gets at most 500 / 600, about 0.83.
    const float scale =
        std::min({1.0f, (width - kScreenMargin) / cardSize.x, (height - kScreenMargin) / cardSize.y});
    card->transform().localScale = {scale, scale, 1};
}

}  // namespace game
