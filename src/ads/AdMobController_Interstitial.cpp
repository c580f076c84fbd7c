/*
 * Loads one interstitial at a time and plays it on request. EnableAdMob picks the unit but asks
 * for nothing; LoadInterstitialAds or an expiry schedules RequestInterstitial, and
 * ShowInterstitial plays the result. Network answers to a load, an opening or a close are handled
 * in coroutines at the end of the frame. AdShowing keeps RequestInterstitial from replacing an ad
 * that is being shown, and RefreshInterstitial holds a status text.
 */
#include "ads/AdMobController_Interstitial.h"

#include "ads/AdMobController.h"
#include "ads/AdsServices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "frame/sessions/SessionManager.h"

namespace game {

namespace {
bool Online() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}
}  // namespace

void AdMobController_Interstitial::Awake() {
    if (!instance_) instance_ = this;
    // Needed because the timed calls below find the method by this string.
    RegisterMethod("RequestInterstitial", &AdMobController_Interstitial::RequestInterstitial);
}

void AdMobController_Interstitial::OnEnable() {
    adsExpired_ = SessionManager::OnAdsExpireEvent.Subscribe([this] { OnAdsExpired(); });
}

void AdMobController_Interstitial::OnDisable() {
    adsExpired_.Reset();
}

void AdMobController_Interstitial::OnDestroy() {
    DestroyInterstitial();
    // A duplicate that is destroyed leaves the registered controller in place.
    if (instance_.get() == this) instance_.Reset();
}

void AdMobController_Interstitial::Update() {
    engine::ads::AdNetwork::Pump(engine::Time::realtimeSinceStartup);
}

void AdMobController_Interstitial::EnableAdMob() {
    const auto& services = AdsServices::Get();
    const bool test =
        AdMobController::IsDevelopmentBuild || (services.IsLocalTestUser && services.IsLocalTestUser());
    adUnitId = test ? adUnitIdTest : adUnitIdLive;
    // Until this is set, RequestInterstitial returns without asking, so no request goes out before
    // the unit is chosen.
    isInitialize = true;
}

void AdMobController_Interstitial::LoadInterstitialAds() {
    // Repeated calls merge into one request, and one still waiting out the 2 s after an expiry is
    // brought forward.
    CancelInvoke("RequestInterstitial");
    Invoke("RequestInterstitial", 0);
}

void AdMobController_Interstitial::RequestInterstitial() {
    if (!Online() || AdShowing || IsAdAvailable() || !isInitialize) return;
    AdsServices::Event("ads_inter_request");
    RefreshInterstitial = "Loading..";
    // Past the check above, a leftover ad is not available to show, so it can be dropped before
    // its successor is built.
    DestroyInterstitial();
    interstitial_ = std::make_unique<engine::ads::InterstitialAd>(adUnitId);
    interstitial_->OnAdLoaded = [this] { StartCoroutine(HandleLoaded()); };
    interstitial_->OnAdFailedToLoad = [this](const engine::ads::AdError& e) {
        StartCoroutine(HandleFailedToLoad(e));
    };
    interstitial_->OnAdClosed = [this] { StartCoroutine(HandleClosed()); };
    interstitial_->OnAdOpening = [this] { StartCoroutine(HandleOpening()); };
    interstitial_->OnAdFailedToShow = [](const engine::ads::AdError&) {
        AdsServices::CrashLine("admob_inter_failtoshow");
    };
    engine::ads::AdRequest request;
    // Read at request time, so a changed consent choice applies from the next request on.
    request.extras["npa"] = std::to_string(AdMobController::npaValue);
    ++interstitialRequests;
    interstitial_->LoadAd(request);
}

void AdMobController_Interstitial::DestroyInterstitial() {
    if (!interstitial_) return;
    // The callbacks hold a raw this, so they are removed before the ad is freed.
    interstitial_->UnhookAll();
    interstitial_.reset();
}

void AdMobController_Interstitial::OnAdsExpired() {
    RefreshInterstitial = "Expired";
    DestroyInterstitial();
    AdsServices::Event("ads_inter_reload");
    CancelInvoke("RequestInterstitial");
    Invoke("RequestInterstitial", 2.0f);
}

bool AdMobController_Interstitial::ShowInterstitial() {
    // False tells the caller that nothing was played. True means only that Show was called, not
    // that the ad has closed.
    if (!IsAdAvailable()) return false;
    AdsServices::CrashLine("admob_interstitial_show");
    RefreshInterstitial = "Showing..";
    AdsServices::Event("ads_inter_show");
    // Set before Show, so a request made while the ad comes up is already refused.
    AdShowing = true;
    interstitial_->Show();
    return true;
}

engine::Routine AdMobController_Interstitial::HandleLoaded() {
    co_await engine::WaitForEndOfFrame{};
    AdShowing = false;
    RefreshInterstitial = "Loaded";
    // An expiry during the wait may have destroyed the ad.
    if (interstitial_) {
        if (const engine::ads::ResponseInfo* info = interstitial_->GetResponseInfo()) {
            AdsServices::CrashKey("inter_ad_response_id", info->responseId);
            AdsServices::CrashKey("inter_ad_adapter", info->adapter);
        }
    }
    AdsServices::Event("ads_inter_loaded");
    AdsServices::CrashLine("admob_interstitial_loaded");
}

// Takes the error by value, since the coroutine outlives the callback that passed it.
engine::Routine AdMobController_Interstitial::HandleFailedToLoad(engine::ads::AdError error) {
    co_await engine::WaitForEndOfFrame{};
    AdShowing = false;
    engine::Log::Info("AdsManager <><> : Interstitial ads  HandleOnAdFailedToLoad : Message : " +
                      error.message);
    AdsServices::CrashLine("admob_interstitial_failtoload");
    if (AdsServices::Get().LogAdsFailInfo)
        AdsServices::Get().LogAdsFailInfo("inter", error.domain, error.code, error.message);
}

engine::Routine AdMobController_Interstitial::HandleOpening() {
    co_await engine::WaitForEndOfFrame{};
    AdsServices::CrashLine("admob_interstitial_open");
    AdsServices::Event("ads_inter_open");
}

engine::Routine AdMobController_Interstitial::HandleClosed() {
    co_await engine::WaitForEndOfFrame{};
    // Requests are allowed again from here, but none is made; the next one comes from
    // LoadInterstitialAds or an expiry.
    AdShowing = false;
    RefreshInterstitial = "Not Loaded";
    AdsServices::Event("ads_inter_close");
    AdsServices::CrashLine("admob_interstitial_closed");
}

}  // namespace game
