#include "ads/AdMobController_Interstitial.h"

#include "ads/AdMobController.h"
#include "engine/core/Log.h"
#include "frame/sessions/SessionManager.h"

namespace game {

void AdMobController_Interstitial::Awake() {
    if (!instance_) instance_ = this;
    RegisterMethod("RequestInterstitial", &AdMobController_Interstitial::RequestInterstitial);
}

void AdMobController_Interstitial::OnEnable() {
    adsExpired_ = SessionManager::OnAdsExpireEvent.Subscribe([this] { LoadInterstitialAds(); });
}

void AdMobController_Interstitial::OnDisable() {
    adsExpired_.Reset();
}

void AdMobController_Interstitial::LoadInterstitialAds() {
    CancelInvoke("RequestInterstitial");
    RequestInterstitial();
}

void AdMobController_Interstitial::RequestInterstitial() {
    if (!AdMobController::isAdsInitialize()) return;
    ++interstitialRequests;
    engine::Log::Info("ads: interstitial requested");
}

}  // namespace game
