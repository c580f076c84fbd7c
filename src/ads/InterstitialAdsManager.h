#pragma once
// Keeps whether an interstitial ad covers the screen, so the return from it is not taken for a pause.

#include "engine/core/objects/Component.h"

namespace game {

class InterstitialAdsManager final : public engine::Component {
public:
    // The manager of the scene; null when there is none.
    static InterstitialAdsManager* Instance() { return instance_.get(); }

    bool ShowingInterestitialAds = false;

    void Awake() override {
        if (!instance_) instance_ = this;
    }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.Reset();
    }

private:
    static inline engine::Handle<InterstitialAdsManager> instance_;
};

}  // namespace game
