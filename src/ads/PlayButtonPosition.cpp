/*
 * Restyles one button whenever the banner controller announces an app and a banner shape. The
 * subscription lives from OnEnable to OnDisable, so a disabled button misses announcements and
 * keeps its last look. Each announcement sets the picture first, then the place, which depends on
 * the picture's size, and last the label.
 */
#include "ads/PlayButtonPosition.h"

#include "ads/StaticBannerAdsController.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace game {

namespace {

using V = MyVerticalAlignment;
using H = MyHorizontalAlignment;

// A value outside the three shapes falls through to bottom centre with no offset.
BannerButtonAlignment AlignmentFor(const BannerAdButtonDetails& details, BannerAdType type) {
    switch (type) {
        case BannerAdType::SquareBanner:
            return details.squareBannerButtonAlignment;
        case BannerAdType::VerticalBanner:
            return details.verticalBannerButtonAlignment;
        case BannerAdType::HorizontalBanner:
            return details.horizontalBannerButtonAlignment;
    }
    return {V::BOTTOM, H::CENTER, {0, 0}};
}

}  // namespace

void PlayButtonPosition::OnEnable() {
    positionChanged_ = StaticBannerAdsController::OnButtonPositionChange.Subscribe(
        [this](const BannerAdDetails& details, BannerAdType type) { OnButtonPositionChange(details, type); });
}

void PlayButtonPosition::OnDisable() {
    positionChanged_.Reset();
}

// Y runs upwards, so TOP is 1 and BOTTOM is 0; LEFT and TOP give {0, 1}.
engine::Vector2 PlayButtonPosition::AnchorFor(const BannerButtonAlignment& a) {
    const float x = a.horizontalAlignment == H::LEFT     ? 0.0f
                    : a.horizontalAlignment == H::CENTER ? 0.5f
                                                         : 1.0f;
    const float y = a.verticalAlignment == V::TOP ? 1.0f : a.verticalAlignment == V::CENTER ? 0.5f : 0.0f;
    return {x, y};
}

// The pivot is the button's centre, so an edge alignment moves it inwards by half the size plus
// the offset. With RIGHT, a width of 200 and an offset of 10, x is -(100 + 10) = -110, which
// leaves the button's right edge 10 inside. Centred axes take the offset as it is, sign included.
engine::Vector2 PlayButtonPosition::PositionFor(const BannerButtonAlignment& a, engine::Vector2 size) {
    const float px = a.position.x, py = a.position.y;
    const float x = a.horizontalAlignment == H::LEFT     ? size.x / 2 + px
                    : a.horizontalAlignment == H::CENTER ? px
                                                         : -(size.x / 2 + px);
    const float y = a.verticalAlignment == V::TOP      ? -(size.y / 2 + py)
                    : a.verticalAlignment == V::CENTER ? py
                                                       : size.y / 2 + py;
    return {x, y};
}

void PlayButtonPosition::OnButtonPositionChange(const BannerAdDetails& bannerAdDetails, BannerAdType adType) {
    const BannerAdButtonDetails& style = bannerAdDetails.buttonProperties;
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        image->sprite = style.spriteImages;
        image->SetNativeSize();
    }
    // Read after SetNativeSize, because the new picture may have changed the size that PositionFor
    // halves.
    const engine::Vector2 size = rect->rect().size();
    const BannerButtonAlignment alignment = AlignmentFor(style, adType);
    rect->SetPivot({0.5f, 0.5f});
    const engine::Vector2 anchor = AnchorFor(alignment);
    // Equal anchors make a single point, so the anchored position is a plain offset from it and
    // the parent's size does not stretch the button.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(PositionFor(alignment, size));

    engine::GameObject* label = gameObject().FindChild("Text");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    // Without a label the button still keeps its new picture and place.
    if (!text) return;
    text->font = style.fontType;
    text->fontSize = style.fontSize;
    text->resizeTextMaxSize = style.fontSize;
    text->color = style.fontColor;
    text->SetOutline(style.HasStrock, style.strockColor, style.strockSize);
    text->SetShadow(style.HasShadow, style.shadowColor, style.shadowSize);
}

}  // namespace game
