#pragma once
// The rewarded-video side of the ad network. Started once the analytics service is ready; reloads its
// video when a long absence made the loaded one stale.

#include "ads/AdPlacement.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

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
    void OnApplicationPause(bool paused) override;

    // Asks the network for a fresh rewarded video; nothing before the network started.
    void RequestRewardedVideo();
    int videoRequests = 0;
    // Minutes left before the loaded video is thrown away; background time counts too.
    int VideoCountDown = 60;
    float pauseTime = 0.0f;
    float resumeTime = 0.0f;
    // True during the 10 s after a video closed.
    bool logEventFlag = false;
    static inline std::string vidoeAdUnitIdGoogleTest = "ca-app-pub-3940256099942544/5224354917";
    static inline std::string vidoeAdUnitIdGoogleLive = "ca-app-pub-3940256099942544/5224354917";
    std::string adUnitId = "unexpected_platform";

    // Rewarded videos: the finished or failed video's placement.
    static inline engine::Event<AdPlacement> OnAdVideoCompleted;
    static inline engine::Event<AdPlacement> OnAdVideoFailed;
    // The stand-in network's fill and outcome, so both paths can be played.
    static inline bool videoFill = true;
    static inline bool videoFails = false;
    // The network refuses to show the loaded video.
    static inline bool videoShowFails = false;
    // 1: non-personalised ads only; the banner and the interstitial put it on their requests too.
    static inline int npaValue = 0;
    // A development build uses the test units.
    static inline bool IsDevelopmentBuild = false;
    // Follows the consent record's personalised-ads choice (no choice: non-personalised).
    static void SetPersonalizeStatus();
    // Online, the network started and a video loaded.
    bool IsAdAvailable() const;
    // Plays the loaded video for the placement; nothing when none is loaded.
    void ShowRewardedVideo(AdPlacement placement);

private:
    void FinishRewardedVideo();
    void FailedToShow();
    void CalculateTimerFirstVideo();
    void EndLogWindow() { logEventFlag = false; }
    AdPlacement shownPlacement_ = AdPlacement::NotDefine;
    static inline engine::Handle<AdMobController> instance_;
    engine::Subscription adsExpired_;
};

}  // namespace game
