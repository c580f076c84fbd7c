#include "ads/StaticBannerAdsController.h"

#include "engine/core/objects/GameObject.h"

namespace game {

void StaticBannerAdsController::Awake() {
    instance_ = this;
}

void StaticBannerAdsController::TemporaryDisableAds() {
    if (engine::GameObject* content = gameObject().FindChild("MainContent")) {
        content->transform().localScale = engine::Vector3::zero();
    }
}

void StaticBannerAdsController::TemporaryEnableAds() {
    if (engine::GameObject* content = gameObject().FindChild("MainContent")) {
        content->transform().localScale = engine::Vector3::one();
    }
}

}  // namespace game
