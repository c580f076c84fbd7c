#include "ads/AdMobController.h"

#include "ads/AdMobController_Banner.h"
#include "ads/AdMobController_Interstitial.h"
#include "ads/AdsServices.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "frame/sessions/SessionManager.h"

namespace game {

namespace {
// The network starts once per run of the program, not once per scene.
unsigned long startedRun = 0;
}  // namespace

void AdMobController::Init() {
    startedRun = engine::Runtime::Current().serial();
    SetPersonalizeStatus();
    engine::Log::Info("ads: network started");
    if (AdMobController* controller = instance()) controller->RequestRewardedVideo();
    if (AdMobController_Banner* banner = AdMobController_Banner::Instance()) banner->Init();
    if (AdMobController_Interstitial* interstitial = AdMobController_Interstitial::instance())
        interstitial->Init();
}

void AdMobController::SetPersonalizeStatus() {
    const auto& services = AdsServices::Get();
    const std::optional<bool> personalized =
        services.AdsPersonalized ? services.AdsPersonalized() : std::nullopt;
    npaValue = personalized.value_or(false) ? 0 : 1;
}

bool AdMobController::isAdsInitialize() {
    return startedRun != 0 && startedRun == engine::Runtime::Current().serial();
}

void AdMobController::Awake() {
    if (!instance_) instance_ = this;
    RegisterMethod("FinishRewardedVideo", &AdMobController::FinishRewardedVideo);
}

void AdMobController::OnEnable() {
    adsExpired_ = SessionManager::OnAdsExpireEvent.Subscribe([this] { RequestRewardedVideo(); });
}

void AdMobController::OnDisable() {
    adsExpired_.Reset();
}

void AdMobController::RequestRewardedVideo() {
    if (!isAdsInitialize()) return;
    ++videoRequests;
    engine::Log::Info("ads: rewarded video requested");
}

bool AdMobController::IsAdAvailable() const {
    const bool online = engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
    return online && isAdsInitialize() && videoFill;
}

void AdMobController::ShowRewardedVideo(AdPlacement placement) {
    if (!IsAdAvailable()) return;
    shownPlacement_ = placement;
    engine::Log::Info("ads: rewarded video shown");
    // The stand-in video ends on the next frame, as a real one ends after it was watched.
    Invoke("FinishRewardedVideo", 0);
}

void AdMobController::FinishRewardedVideo() {
    if (videoFails) {
        OnAdVideoFailed.Invoke(shownPlacement_);
    } else {
        OnAdVideoCompleted.Invoke(shownPlacement_);
    }
    RequestRewardedVideo();
}

}  // namespace game
