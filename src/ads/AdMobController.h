#pragma once
// The rewarded-video side of the ad network, and the network's start. Started once the analytics
// service is ready: the network answers a frame later, the banner and the interstitial start with that
// answer and the first video is asked for 4 s after it. One video is kept loaded for every screen that
// pays for watching; each screen hears every result and acts on its own placement only. A loaded video
// is thrown away after the configured minutes (time in the background counts too) and asked for again
// after every show, on a turn, after a long absence and when the connection comes back.

#include <memory>
#include <string>

#include "ads/AdPlacement.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/services/ads/AdNetworkStandIn.h"

namespace game {

class AdMobController final : public engine::Component {
public:
    // The controller of the main scene; null until it wakes.
    static AdMobController* instance() { return instance_.get(); }

    // Starts the ad network for this run (once the analytics service is ready).
    static void Init();
    // The network has answered its start in this run.
    static bool isAdsInitialize();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Starts the network when online and not started yet.
    void InitializeAds();
    // Picks the unit and asks for the first video half a second later.
    void EnableVideoAds();
    // Asks the network for a rewarded video, unless offline, not started or a request is in flight.
    void LoadRewardedAds();
    // Kept under its old name for the screens that ask for a fresh video.
    void RequestRewardedVideo() { LoadRewardedAds(); }
    // Online, the network started and a video loaded.
    bool IsAdAvailable() const;
    // Plays the loaded video for the placement; nothing when none is loaded.
    void ShowRewardedVideo(AdPlacement placement);

    // Follows the consent record's personalised-ads choice (no choice: non-personalised).
    static void SetPersonalizeStatus();
    static void SetConsentForMediation() {}

    std::string adUnitId = "unexpected_platform";
    static inline std::string vidoeAdUnitIdGoogleTest = "ca-app-pub-3940256099942544/5224354917";
    static inline std::string vidoeAdUnitIdGoogleLive = "ca-app-pub-3940256099942544/5224354917";
    AdPlacement currentAd = AdPlacement::NotDefine;
    bool isAdClicked = false;
    bool isWatchSuccessfully = false;
    bool isWatchfailed = false;
    bool VideoRequested = false;
    // Minutes left before the loaded video is thrown away; background time counts too.
    int VideoCountDown = 60;
    bool isPauseCalled = false;
    float pauseTime = 0.0f;
    float resumeTime = 0.0f;
    // True during the 10 s after a video closed.
    bool logEventFlag = false;
    bool mIsPaused = false;
    // The game went to the background while offline.
    bool isInternetFlag = false;
    // Load requests made in this run, for tests and logs.
    int videoRequests = 0;
    const engine::ads::RewardedAd* FirstRewardedAd() const { return video_.get(); }

    // Rewarded videos: the earned or failed video's placement.
    static inline engine::Event<AdPlacement> OnAdVideoCompleted;
    static inline engine::Event<AdPlacement> OnAdVideoFailed;
    // The network's fill and outcome for videos, so both paths can be played.
    static inline bool& videoFill = engine::ads::AdNetwork::Settings().rewardedFill;
    static inline bool& videoFails = engine::ads::AdNetwork::Settings().closesEarly;
    // The network refuses to show the loaded video.
    static inline bool& videoShowFails = engine::ads::AdNetwork::Settings().showFails;
    // 1: non-personalised ads only; the banner and the interstitial put it on their requests too.
    static inline int npaValue = 0;
    // A development build uses the test units.
    static inline bool IsDevelopmentBuild = false;

private:
    void OnInitializationComplete();
    void DestroyVideo();
    void RefreshFirstVideoAds();
    void ReloadAfter(float seconds);
    void CalculateTimerFirstVideo();
    void SuccessfullyAdDisplay();
    void EndLogWindow() { logEventFlag = false; }
    void OnAdsExpired();
    void OnOrientationChanged();
    void OnAway(bool away);
    void CallFromPause(bool paused);
    engine::Routine InternetConnectionCheck();
    engine::Routine HandleLoaded();
    engine::Routine HandleFailedToLoad(engine::ads::AdError error);
    engine::Routine HandleRewardEarned();
    engine::Routine HandleClosed();
    engine::Routine HandleFailedToShow();

    std::unique_ptr<engine::ads::RewardedAd> video_;
    bool initializing_ = false;
    static inline engine::Handle<AdMobController> instance_;
    engine::Subscription adsExpired_;
    engine::Subscription orientation_;
    engine::Subscription focus_;
    engine::Subscription pause_;
};

}  // namespace game
