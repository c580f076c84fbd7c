/*
 * Starts the ad network, then keeps one rewarded video moving through request, load, show and
 * reload. Init leads to InitializeAds, whose answer starts the banner and the interstitial and
 * schedules EnableVideoAds, which in turn schedules LoadRewardedAds. The video's callbacks start
 * coroutines that wait for the end of the frame before they change state, and reloads after a
 * show, an expiry, a turn or a reconnect meet in ReloadAfter. VideoRequested bars a second request
 * while one is in flight, so code that wants a replacement clears it first.
 */
#include "ads/AdMobController.h"

#include "ads/AdMobController_Banner.h"
#include "ads/AdMobController_Interstitial.h"
#include "ads/AdsServices.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sessions/SessionManager.h"
#include "frame/stack/InputController.h"

namespace game {

namespace {

// The network starts once per run of the program, not once per scene.
unsigned long initializedRun = 0;

bool Online() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

// Falls back to 60 minutes when the hook is not set. Read again at each load, so a changed setting
// applies from the next countdown.
int ExpireMinutes() {
    const auto& services = AdsServices::Get();
    return services.VideoAdsExpireTime ? services.VideoAdsExpireTime() : 60;
}

}  // namespace

// The consent value is static and is set first, so it is in place before the network starts and
// even when no controller is awake.
void AdMobController::Init() {
    SetPersonalizeStatus();
    if (AdMobController* controller = instance()) controller->InitializeAds();
}

void AdMobController::SetPersonalizeStatus() {
    const auto& services = AdsServices::Get();
    const std::optional<bool> personalized =
        services.AdsPersonalized ? services.AdsPersonalized() : std::nullopt;
    // An unset hook and a missing choice both end as 1; only an explicit true gives 0.
    npaValue = personalized.value_or(false) ? 0 : 1;
}

bool AdMobController::isAdsInitialize() {
    // The stored serial must match the current run: with 1 stored and run 2 current, the network
    // counts as not started.
    return initializedRun != 0 && initializedRun == engine::Runtime::Current().serial();
}

void AdMobController::Awake() {
    if (!instance_) instance_ = this;
    // Invoke and CancelInvoke name these methods by string, so a newly timed method needs an entry
    // here, spelled as in the calls.
    RegisterMethod("EnableVideoAds", &AdMobController::EnableVideoAds);
    RegisterMethod("LoadRewardedAds", &AdMobController::LoadRewardedAds);
    RegisterMethod("CalculateTimerFirstVideo", &AdMobController::CalculateTimerFirstVideo);
    RegisterMethod("SuccessfullyAdDisplay", &AdMobController::SuccessfullyAdDisplay);
    RegisterMethod("EndLogWindow", &AdMobController::EndLogWindow);
}

void AdMobController::OnEnable() {
    adsExpired_ = SessionManager::OnAdsExpireEvent.Subscribe([this] { OnAdsExpired(); });
    orientation_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation) { OnOrientationChanged(); });
    // Focus reports true on coming back and pause reports true on leaving, hence the negation.
    focus_ = OrientationDetector::OnApplicationFocusEvent.Subscribe([this](bool focus) { OnAway(!focus); });
    pause_ = OrientationDetector::OnApplicationPauseEvent.Subscribe([this](bool paused) { OnAway(paused); });
}

void AdMobController::OnDisable() {
    adsExpired_.Reset();
    orientation_.Reset();
    focus_.Reset();
    pause_.Reset();
}

void AdMobController::OnDestroy() {
    DestroyVideo();
    // Only the registered controller clears the handle, so destroying a duplicate leaves the first
    // one reachable.
    if (instance_.get() == this) instance_.Reset();
}

void AdMobController::Update() {
    engine::ads::AdNetwork::Pump(engine::Time::realtimeSinceStartup);
}

// ---- Start

void AdMobController::InitializeAds() {
    // Being offline changes nothing here, so a later call can try again; LoadRewardedAds does so
    // while the network is not started.
    if (!Online() || isAdsInitialize() || initializing_) return;
    initializing_ = true;
    AdsServices::CrashLine("admob_initialize_start");
    AdsServices::Event("ads_init_start");
    engine::Log::Info("ads: network starting");
    // The handle covers a controller destroyed before the answer: the callback then finds null and
    // does nothing.
    engine::ads::AdNetwork::Initialize([self = engine::Handle<AdMobController>(this)] {
        if (AdMobController* controller = self.get()) controller->OnInitializationComplete();
    });
}

// The network hands its answer to the next frame's update.
void AdMobController::OnInitializationComplete() {
    initializing_ = false;
    initializedRun = engine::Runtime::Current().serial();
    AdsServices::Event("ads_init_done");
    engine::Log::Info("ads: network started");
    CancelInvoke("EnableVideoAds");
    // With the 0.5 s in EnableVideoAds, the first video request goes out about 4.5 s after the
    // network's answer.
    Invoke("EnableVideoAds", 4.0f);
    if (AdMobController_Banner* banner = AdMobController_Banner::Instance()) banner->Init();
    if (AdMobController_Interstitial* interstitial = AdMobController_Interstitial::instance())
        interstitial->Init();
    AdsServices::CrashLine("admob_initialize_done");
}

void AdMobController::EnableVideoAds() {
    const auto& services = AdsServices::Get();
    const bool test = IsDevelopmentBuild || (services.IsLocalTestUser && services.IsLocalTestUser());
    adUnitId = test ? vidoeAdUnitIdGoogleTest : vidoeAdUnitIdGoogleLive;
    VideoCountDown = ExpireMinutes();
    CancelInvoke("LoadRewardedAds");
    Invoke("LoadRewardedAds", 0.5f);
}

// ---- Loading

void AdMobController::LoadRewardedAds() {
    if (!Online()) return;
    // This call makes no request itself; a successful start brings one through EnableVideoAds.
    if (!isAdsInitialize()) {
        InitializeAds();
        return;
    }
    if (VideoRequested) return;
    AdsServices::Event("ads_video_request");
    DestroyVideo();
    video_ = std::make_unique<engine::ads::RewardedAd>(adUnitId);
    // The callbacks hold a raw this, which is why DestroyVideo unhooks them and OnDestroy calls
    // it. Going through coroutines also means a handler never frees the video from inside the
    // video's own callback.
    video_->OnAdLoaded = [this] { StartCoroutine(HandleLoaded()); };
    video_->OnAdFailedToLoad = [this](const engine::ads::AdError& e) {
        StartCoroutine(HandleFailedToLoad(e));
    };
    video_->OnUserEarnedReward = [this] { StartCoroutine(HandleRewardEarned()); };
    video_->OnAdClosed = [this] { StartCoroutine(HandleClosed()); };
    video_->OnAdFailedToShow = [this](const engine::ads::AdError&) { StartCoroutine(HandleFailedToShow()); };
    VideoRequested = true;
    ++videoRequests;
    engine::ads::AdRequest request;
    request.extras["npa"] = std::to_string(npaValue);
    video_->LoadAd(request);
    engine::Log::Info("ads: rewarded video requested");
}

void AdMobController::DestroyVideo() {
    if (!video_) return;
    video_->UnhookAll();
    video_.reset();
}

// The latest call wins: a reload due in 1 s, followed 0.4 s later by a turn, becomes one reload
// 0.5 s after that turn.
void AdMobController::ReloadAfter(float seconds) {
    CancelInvoke("LoadRewardedAds");
    Invoke("LoadRewardedAds", seconds);
}

engine::Routine AdMobController::HandleLoaded() {
    co_await engine::WaitForEndOfFrame{};
    VideoRequested = false;
    VideoCountDown = ExpireMinutes();
    CancelInvoke("CalculateTimerFirstVideo");
    InvokeRepeating("CalculateTimerFirstVideo", 60.0f, 60.0f);
    // The video may have been destroyed during the wait for the end of the frame.
    if (video_) {
        if (const engine::ads::ResponseInfo* info = video_->GetResponseInfo()) {
            AdsServices::CrashKey("video_f_ad_response_id", info->responseId);
            AdsServices::CrashKey("video_f_ad_adapter", info->adapter);
        }
    }
    AdsServices::Event("ads_video_loaded");
    AdsServices::CrashLine("admob_fvideo_loaded");
}

// No new load from here: the next one comes with a show, a turn, an expiry or the connection's return.
engine::Routine AdMobController::HandleFailedToLoad(engine::ads::AdError error) {
    // The error is a by-value parameter because the coroutine goes on after the callback and its
    // reference are gone.
    co_await engine::WaitForEndOfFrame{};
    VideoRequested = false;
    AdsServices::CrashLine("admob_video_failtoload");
    if (AdsServices::Get().LogAdsFailInfo)
        AdsServices::Get().LogAdsFailInfo("video", error.domain, error.code, error.message);
}

// ---- Expiry

void AdMobController::CalculateTimerFirstVideo() {
    --VideoCountDown;
    // Time away can push the count below zero, so the test is not for equality: 10 minutes left
    // and 25 away give -15, and the next tick reloads.
    if (VideoCountDown > 0) return;
    CancelInvoke("CalculateTimerFirstVideo");
    RefreshFirstVideoAds();
}

void AdMobController::RefreshFirstVideoAds() {
    VideoRequested = false;
    DestroyVideo();
    AdsServices::Event("ads_video_reload");
    ReloadAfter(1.0f);
}

void AdMobController::OnAdsExpired() {
    RefreshFirstVideoAds();
}

// The countdown's timed call does not run while the game is away; the minutes spent away are taken
// off when it comes back, and a countdown that ran out reloads at its next tick.
void AdMobController::OnApplicationPause(bool paused) {
    if (paused) {
        pauseTime = engine::Time::realtimeSinceStartup;
        return;
    }
    resumeTime = engine::Time::realtimeSinceStartup;
    // Only whole minutes count: 150 s away takes off 2, and less than 60 s takes off nothing.
    VideoCountDown -= static_cast<int>(resumeTime - pauseTime) / 60;
}

// ---- Other reload triggers

// A video loaded for the other shape is dropped for a fresh request.
void AdMobController::OnOrientationChanged() {
    if (!isAdsInitialize()) return;
    // Clearing the flag lets the reload replace a request still in flight. The old video stays
    // until LoadRewardedAds gets past its checks, so being offline keeps it.
    VideoRequested = false;
    ReloadAfter(0.5f);
}

// Focus and pause fold into one state: away or back.
void AdMobController::OnAway(bool away) {
    // Leaving the game can raise both events; the second one finds the state already set and is
    // ignored.
    if (away == isPauseCalled) return;
    isPauseCalled = away;
    CallFromPause(away);
}

void AdMobController::CallFromPause(bool paused) {
    if (engine::Prefs::GetInt("GDPRPopup") != 1) return;
    mIsPaused = paused;
    // A new change of state replaces the running check, so at most one is waiting.
    StopCoroutine("InternetConnectionCheck");
    StartCoroutine("InternetConnectionCheck", InternetConnectionCheck());
}

engine::Routine AdMobController::InternetConnectionCheck() {
    co_await engine::NextFrame{};
    if (mIsPaused && !Online()) {
        isInternetFlag = true;
        co_return;
    }
    co_await engine::WaitForSecondsRealtime{3.0f};
    // Tested again after the 3 s, as the connection may have dropped meanwhile; the flag then
    // stays set for a later return. A reload comes about 4 s after coming back.
    if (!mIsPaused && Online() && isInternetFlag) {
        isInternetFlag = false;
        ReloadAfter(1.0f);
    }
}

// ---- Showing

bool AdMobController::IsAdAvailable() const {
    return Online() && isAdsInitialize() && video_ && video_->IsLoaded();
}

void AdMobController::ShowRewardedVideo(AdPlacement placement) {
    currentAd = placement;
    if (logEventFlag) AdsServices::Event("watch_video_click_instant");
    if (!video_ || !video_->IsLoaded()) return;
    isAdClicked = true;
    AdsServices::CrashLine("admob_video_show");
    AdsServices::Event("ads_video_show");
    // Stops the countdown from destroying the video while it plays; the next load starts it again.
    CancelInvoke("CalculateTimerFirstVideo");
    engine::Log::Info("ads: rewarded video shown");
    video_->Show();
}

engine::Routine AdMobController::HandleRewardEarned() {
    co_await engine::WaitForEndOfFrame{};
    // Only notes the reward. The screens hear of it from SuccessfullyAdDisplay, after the video
    // has closed.
    if (isAdClicked) isWatchSuccessfully = true;
    AdsServices::CrashLine("admob_video_rewarded");
}

engine::Routine AdMobController::HandleClosed() {
    co_await engine::WaitForEndOfFrame{};
    if (InputController::Exists()) InputController::Instance().DisableInputForDelay(1.0f);
    if (isAdClicked) {
        // Provisional: a reward handled during the following 0.3 s still wins, because
        // SuccessfullyAdDisplay tests for success first.
        isWatchfailed = !isWatchSuccessfully;
        CancelInvoke("SuccessfullyAdDisplay");
        Invoke("SuccessfullyAdDisplay", 0.3f);
    }
    logEventFlag = true;
    CancelInvoke("EndLogWindow");
    Invoke("EndLogWindow", 10.0f);
    AdsServices::CrashLine("admob_video_closed");
}

void AdMobController::SuccessfullyAdDisplay() {
    if (isWatchSuccessfully) {
        // Only a video some screen heard counts as seen.
        if (OnAdVideoCompleted.HasSubscribers()) {
            OnAdVideoCompleted.Invoke(currentAd);
            if (AdsServices::Get().UpdateTotalAdsSeen) AdsServices::Get().UpdateTotalAdsSeen(currentAd);
            AdsServices::Event("ads_video_rewarded");
        }
    } else if (isWatchfailed) {
        if (OnAdVideoFailed.HasSubscribers()) OnAdVideoFailed.Invoke(currentAd);
        AdsServices::Event("ads_video_cancel");
    }
    // Cleared after the events so that the next show starts fresh; the reload follows about 1.3 s
    // after the close was handled.
    isAdClicked = false;
    isWatchSuccessfully = false;
    isWatchfailed = false;
    VideoRequested = false;
    ReloadAfter(1.0f);
}

// A video the network would not show tells the screen that asked, so it can say so, and a fresh one
// is asked for.
engine::Routine AdMobController::HandleFailedToShow() {
    co_await engine::WaitForEndOfFrame{};
    AdsServices::CrashLine("admob_video_failtoshow");
    // Taken and cleared at once, so a second report for the same show ends here without another
    // event or reload.
    const bool asked = isAdClicked;
    isAdClicked = false;
    if (!asked) co_return;
    if (OnAdVideoFailed.HasSubscribers()) OnAdVideoFailed.Invoke(currentAd);
    VideoRequested = false;
    DestroyVideo();
    ReloadAfter(1.0f);
}

}  // namespace game
