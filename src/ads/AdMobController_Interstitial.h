#pragma once
// The interstitial side of the ad network, as far as start-up and sessions reach it.

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class AdMobController_Interstitial final : public engine::Component {
public:
    static AdMobController_Interstitial* instance() { return instance_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Drops a pending timed request and asks for an interstitial at once.
    void LoadInterstitialAds();
    int interstitialRequests = 0;

private:
    void RequestInterstitial();

    static inline engine::Handle<AdMobController_Interstitial> instance_;
    engine::Subscription adsExpired_;
};

}  // namespace game
