#pragma once
// The house banner. Hiding it for a while scales its content to nothing, so it stays loaded.

#include "engine/core/objects/Component.h"

namespace game {

class StaticBannerAdsController final : public engine::Component {
public:
    static StaticBannerAdsController* Instance() { return instance_.get(); }

    void Awake() override;
    void TemporaryDisableAds();
    void TemporaryEnableAds();

private:
    static inline engine::Handle<StaticBannerAdsController> instance_;
};

}  // namespace game
