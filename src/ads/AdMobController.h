#pragma once
// The rewarded-video side of the ad network. Started once the analytics service is ready; reloads its
// video when a long absence made the loaded one stale.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class AdMobController final : public engine::Component {
public:
    // The controller of the main scene; null until it wakes.
    static AdMobController* instance() { return instance_.get(); }

    // Starts the ad network for this run (once the analytics service is ready).
    static void Init();
    static bool isAdsInitialize();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Asks the network for a fresh rewarded video; nothing before the network started.
    void RequestRewardedVideo();
    int videoRequests = 0;

private:
    static inline engine::Handle<AdMobController> instance_;
    engine::Subscription adsExpired_;
};

}  // namespace game
