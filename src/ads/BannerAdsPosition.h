#pragma once
// Places the house-banner panel at the corner or edge it is asked for and slides it in from beyond
// that edge: down or up for the square shape, sideways for the vertical one.

#include "ads/BannerAdDetails.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class BannerAdsPosition final : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnBannerPositionChange(MyVerticalAlignment verticalAlignment,
                                MyHorizontalAlignment horizontalAlignment, BannerAdType currentAdType,
                                engine::Vector2 position, engine::Vector3 scale);

    // Where the panel starts, where its slide ends (along y for the square shape, x otherwise; no
    // slide when `slides` is false) and where it is put once the slide has settled.
    struct Placement {
        engine::Vector2 anchor;
        engine::Vector2 start;
        bool slides = false;
        float slideTo = 0;
        engine::Vector2 rest;
    };
    static Placement PlacementFor(MyVerticalAlignment v, MyHorizontalAlignment h, BannerAdType type,
                                  engine::Vector2 position);

private:
    engine::Subscription positionChanged_;
};

}  // namespace game
