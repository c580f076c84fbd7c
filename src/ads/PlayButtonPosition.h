#pragma once
// Places and styles the house banner's "play now" button for the app on show: its picture, where it
// sits on the shape, and its label's font, colour, outline and shadow.

#include "ads/BannerAdDetails.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class PlayButtonPosition final : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnButtonPositionChange(const BannerAdDetails& bannerAdDetails, BannerAdType adType);

    // The anchor (both corners and the pivot's place) and the anchored position for a button of that
    // size under an alignment.
    static engine::Vector2 AnchorFor(const BannerButtonAlignment& alignment);
    static engine::Vector2 PositionFor(const BannerButtonAlignment& alignment, engine::Vector2 size);

private:
    engine::Subscription positionChanged_;
};

}  // namespace game
