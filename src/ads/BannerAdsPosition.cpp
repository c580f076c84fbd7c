/*
 * Moves the house-banner panel whenever the static banner controller announces a new position.
 * PlacementFor works out all coordinates without touching the panel; OnBannerPositionChange
 * applies them, starts the slide and, after 0.6 seconds, sets the resting place. The subscription
 * lasts only while the component is enabled.
 */
#include "ads/BannerAdsPosition.h"

#include "ads/StaticBannerAdsController.h"
#include "engine/core/objects/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

using V = MyVerticalAlignment;
using H = MyHorizontalAlignment;

float AnchorX(H h) {
    return h == H::LEFT ? 0.0f : h == H::CENTER ? 0.5f : 1.0f;
}

float AnchorY(V v) {
    return v == V::TOP ? 1.0f : v == V::CENTER ? 0.5f : 0.0f;
}

}  // namespace

void BannerAdsPosition::OnEnable() {
    positionChanged_ = StaticBannerAdsController::OnBannerPositionChange.Subscribe(
        [this](V v, H h, BannerAdType type, engine::Vector2 position, engine::Vector3 scale) {
            OnBannerPositionChange(v, h, type, position, scale);
        });
}

void BannerAdsPosition::OnDisable() {
    positionChanged_.Reset();
}

// Positions are inward distances, so the right column negates x. A square at TOP and RIGHT with
// position (20, 30) gets anchor (1, 1), starts at (-20, 270), slides to y -30 and rests at (-20,
// -30).
BannerAdsPosition::Placement BannerAdsPosition::PlacementFor(V v, H h, BannerAdType type,
                                                             engine::Vector2 position) {
    const float px = position.x, py = position.y;
    Placement p;
    p.anchor = {AnchorX(h), AnchorY(v)};
    if (type == BannerAdType::SquareBanner) {
        // From beyond the top or the bottom edge, or from high above for the middle row.
        const float startY = v == V::TOP ? 270.0f : v == V::BOTTOM ? -270.0f : 525.0f;
        p.start = {h == H::RIGHT ? -px : px, startY};
        p.slides = true;
        p.slideTo = v == V::TOP ? -py : py;
    } else {
        // From beyond the side edge (or far left for the centre column), level with its place.
        const float startX = h == H::LEFT ? -180.0f : h == H::RIGHT ? 180.0f : -785.0f;
        p.start = {startX, v == V::BOTTOM ? py : -py};
        // The horizontal shape slides only at the top left; elsewhere it waits at its start until
        // the completion below puts it at rest.
        p.slides = type == BannerAdType::VerticalBanner || (v == V::TOP && h == H::LEFT);
        p.slideTo = h == H::RIGHT ? -px : px;
    }
    p.rest = {h == H::RIGHT ? -px : px, v == V::TOP && h == H::RIGHT ? -py : py};
    return p;
}

void BannerAdsPosition::OnBannerPositionChange(V v, H h, BannerAdType type, engine::Vector2 position,
                                               engine::Vector3 scale) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    const Placement p = PlacementFor(v, h, type, position);
    if (h == H::LEFT && v != V::CENTER) rect->SetAnchoredPosition({-180, 0});
    // Anchor and pivot are the same point, so the anchored position is the offset between matching
    // corners of panel and parent. Both are set before the position, which is measured from them.
    rect->SetAnchors(p.anchor, p.anchor);
    rect->SetPivot(p.anchor);
    rect->SetAnchoredPosition(p.start);
    // Ends a slide still running from an earlier change, which would otherwise pull the panel
    // towards its old target.
    engine::DOKill(*rect);
    if (p.slides) {
        if (type == BannerAdType::SquareBanner) {
            engine::DOAnchorPosY(*rect, p.slideTo, 0.6f).SetEase(engine::Ease::OutBack);
        } else {
            engine::DOAnchorPosX(*rect, p.slideTo, 0.6f).SetEase(engine::Ease::OutBack);
        }
    }
    transform().localScale = scale;
    // When the slide has settled the panel is put exactly at its place.
    const engine::Handle<BannerAdsPosition> self(this);
    const engine::Vector2 rest = p.rest;
    // Brings z to 0 and also serves as the timer: it lasts as long as the slide and runs for
    // placements that have none. Only z is written, so the slide's x and y are left alone.
    engine::TweenTo([self] { return self ? engine::Vector3(self->transform().localPosition).z : 0.0f; },
                    [self](float z) {
                        if (!self) return;
                        engine::Vector3 at = self->transform().localPosition;
                        at.z = z;
                        self->transform().localPosition = at;
                    },
                    0, 0.6f)
        .OnComplete([self, rest] {
            if (!self) return;
            if (auto* panel = dynamic_cast<engine::RectTransform*>(&self->transform()))
                panel->SetAnchoredPosition(rest);
        });
}

}  // namespace game
