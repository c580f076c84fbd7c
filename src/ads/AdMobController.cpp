#include "ads/AdMobController.h"

#include "ads/AdMobController_Banner.h"
#include "ads/AdMobController_Interstitial.h"
#include "ads/AdsServices.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/services/ads/AdNetworkStandIn.h"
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
    RegisterMethod("FailedToShow", &AdMobController::FailedToShow);
    RegisterMethod("CalculateTimerFirstVideo", &AdMobController::CalculateTimerFirstVideo);
    RegisterMethod("EndLogWindow", &AdMobController::EndLogWindow);
    RegisterMethod("RequestRewardedVideo", &AdMobController::RequestRewardedVideo);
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
    const auto& services = AdsServices::Get();
    const bool test = IsDevelopmentBuild || (services.IsLocalTestUser && services.IsLocalTestUser());
    adUnitId = test ? vidoeAdUnitIdGoogleTest : vidoeAdUnitIdGoogleLive;
    engine::ads::AdNetwork::Record(
        {engine::ads::AdKind::Rewarded, adUnitId, {{"npa", std::to_string(npaValue)}}});
    AdsServices::Event("ads_video_request");
    engine::Log::Info("ads: rewarded video requested");
    // A fresh video lives for the configured minutes.
    VideoCountDown = services.VideoAdsExpireTime ? services.VideoAdsExpireTime() : 60;
    CancelInvoke("CalculateTimerFirstVideo");
    InvokeRepeating("CalculateTimerFirstVideo", 60.0f, 60.0f);
}

void AdMobController::CalculateTimerFirstVideo() {
    --VideoCountDown;
    if (VideoCountDown > 0) return;
    CancelInvoke("CalculateTimerFirstVideo");
    AdsServices::Event("ads_video_reload");
    CancelInvoke("RequestRewardedVideo");
    Invoke("RequestRewardedVideo", 1.0f);
}

// The countdown's timed call does not run while the game is away; the minutes spent away are taken
// off when it comes back, and a countdown that ran out reloads at its next tick.
void AdMobController::OnApplicationPause(bool paused) {
    if (paused) {
        pauseTime = engine::Time::realtimeSinceStartup;
        return;
    }
    resumeTime = engine::Time::realtimeSinceStartup;
    VideoCountDown -= static_cast<int>(resumeTime - pauseTime) / 60;
}

bool AdMobController::IsAdAvailable() const {
    const bool online = engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
    return online && isAdsInitialize() && videoFill;
}

void AdMobController::ShowRewardedVideo(AdPlacement placement) {
    if (!IsAdAvailable()) return;
    shownPlacement_ = placement;
    if (logEventFlag) AdsServices::Event("watch_video_click_instant");
    if (videoShowFails) {
        Invoke("FailedToShow", 0);
        return;
    }
    AdsServices::CrashLine("admob_video_show");
    AdsServices::Event("ads_video_show");
    CancelInvoke("CalculateTimerFirstVideo");
    engine::Log::Info("ads: rewarded video shown");
    // The stand-in video ends on the next frame, as a real one ends after it was watched.
    Invoke("FinishRewardedVideo", 0);
}

void AdMobController::FinishRewardedVideo() {
    logEventFlag = true;
    CancelInvoke("EndLogWindow");
    Invoke("EndLogWindow", 10.0f);
    if (videoFails) {
        if (OnAdVideoFailed.HasSubscribers()) OnAdVideoFailed.Invoke(shownPlacement_);
        AdsServices::Event("ads_video_cancel");
    } else if (OnAdVideoCompleted.HasSubscribers()) {
        OnAdVideoCompleted.Invoke(shownPlacement_);
        // Only a video some screen heard counts as seen.
        if (AdsServices::Get().UpdateTotalAdsSeen) AdsServices::Get().UpdateTotalAdsSeen(shownPlacement_);
        AdsServices::Event("ads_video_rewarded");
    }
    RequestRewardedVideo();
}

// A video the network would not show tells the screen that asked, so it can say so, and a fresh one
// is asked for.
void AdMobController::FailedToShow() {
    AdsServices::CrashLine("admob_video_failtoshow");
    if (OnAdVideoFailed.HasSubscribers()) OnAdVideoFailed.Invoke(shownPlacement_);
    CancelInvoke("RequestRewardedVideo");
    Invoke("RequestRewardedVideo", 1.0f);
}

}  // namespace game
