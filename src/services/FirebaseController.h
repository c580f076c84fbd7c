#pragma once
// The analytics, crash-report and remote-configuration service's controller: it starts the service once
// per run (only after consent, through the service starter), says when it is ready, and writes the crash
// report's log lines and custom keys for the whole game. Everything it reports goes to the recording
// service (engine/services/AnalyticsRecorder).
//
// The crash-report vocabulary, every line and key the game writes through it:
//   key  "CurrentScreen"                       the screen stack (a screen is pushed) and Analytics (ready)
//   line <top screen>_<tapped button>          the UI sound controller, every tapped button
//   line "game_pause", "game_resume"           the server clock, background and return
//   line "admob_initialize_start", "admob_initialize_done"
//   line "admob_fvideo_loaded", "admob_video_failtoload", "admob_video_show", "admob_video_rewarded",
//        "admob_video_closed", "admob_video_failtoshow"
//   key  "video_f_ad_response_id", "video_f_ad_adapter"
//   line "admob_banner_loaded", "admob_banner_failtoload", "admob_banner_open"
//   key  "banner_ad_response_id", "banner_ad_adapter"
//   line "admob_interstitial_loaded", "admob_interstitial_open", "admob_interstitial_show",
//        "admob_interstitial_closed", "admob_interstitial_failtoload", "admob_inter_failtoshow"
//   key  "inter_ad_response_id", "inter_ad_adapter"
// The names are the constants below, so the ad controllers write them as one.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "services/Analytics.h"

namespace game {

// The link every caller reaches the analytics events through. It reads the Analytics component beside
// the controller; without one (no controller, as in the editor scene) it hands out a detached one whose
// wrappers do nothing, so a caller never needs to test it.
class AnalyticsLink {
public:
    Analytics* operator->() const;
    // The linked component, or null.
    Analytics* get() const { return linked_.get(); }
    void Link(Analytics* analytics) { linked_ = analytics; }

private:
    engine::Handle<Analytics> linked_;
};

namespace crash_report {
inline constexpr const char* kCurrentScreen = "CurrentScreen";
inline constexpr const char* kGamePause = "game_pause";
inline constexpr const char* kGameResume = "game_resume";
inline constexpr const char* kAdmobInitializeStart = "admob_initialize_start";
inline constexpr const char* kAdmobInitializeDone = "admob_initialize_done";
inline constexpr const char* kAdmobVideoLoaded = "admob_fvideo_loaded";
inline constexpr const char* kAdmobVideoFailToLoad = "admob_video_failtoload";
inline constexpr const char* kAdmobVideoShow = "admob_video_show";
inline constexpr const char* kAdmobVideoRewarded = "admob_video_rewarded";
inline constexpr const char* kAdmobVideoClosed = "admob_video_closed";
inline constexpr const char* kAdmobVideoFailToShow = "admob_video_failtoshow";
inline constexpr const char* kVideoAdResponseId = "video_f_ad_response_id";
inline constexpr const char* kVideoAdAdapter = "video_f_ad_adapter";
inline constexpr const char* kAdmobBannerLoaded = "admob_banner_loaded";
inline constexpr const char* kAdmobBannerFailToLoad = "admob_banner_failtoload";
inline constexpr const char* kAdmobBannerOpen = "admob_banner_open";
inline constexpr const char* kBannerAdResponseId = "banner_ad_response_id";
inline constexpr const char* kBannerAdAdapter = "banner_ad_adapter";
inline constexpr const char* kAdmobInterstitialLoaded = "admob_interstitial_loaded";
inline constexpr const char* kAdmobInterstitialOpen = "admob_interstitial_open";
inline constexpr const char* kAdmobInterstitialShow = "admob_interstitial_show";
inline constexpr const char* kAdmobInterstitialClosed = "admob_interstitial_closed";
inline constexpr const char* kAdmobInterstitialFailToLoad = "admob_interstitial_failtoload";
inline constexpr const char* kAdmobInterstitialFailToShow = "admob_inter_failtoshow";
inline constexpr const char* kInterAdResponseId = "inter_ad_response_id";
inline constexpr const char* kInterAdAdapter = "inter_ad_adapter";
}  // namespace crash_report

class FirebaseController final : public engine::Component {
public:
    // The first controller to wake; a later one does not replace it. Null before that.
    static FirebaseController* Instance() { return instance_.get(); }
    // The Analytics component on the controller's object.
    static inline AnalyticsLink analytics;

    // Raised once, when the service is ready.
    static inline engine::Event<> OnFirebaseInitializedEvent;
    static inline engine::Event<> OnFirebaseRemoteConfigServiceReady;

    // The service's answer to the dependency check; "Unavailable" until one came.
    std::string dependencyStatus = "UnavailableOther";
    // True once the service reported its dependencies available; gates every report. A controller that
    // wakes later in the same run finds it so at once.
    bool firebaseInitialized = false;
    // True once start-up has completed; a further request does nothing.
    bool isFirebaseInitializeCalled = false;

    // The service is ready: a controller exists and is initialised.
    static bool IsServiceReady();

    void Awake() override;
    // Once per run: asks the service to check its dependencies and, when they are in order, starts the
    // ad network and announces that the service is ready. A failed check leaves everything off for the
    // rest of the run.
    engine::Routine InitializeFirebase();
    void SetRemoteConfigServiceReady();

    // Dropped before the service is ready and when a text is empty; nothing is queued.
    void LogCrashlyticsLogs(std::string_view logMessage);
    void LogCrashlyticsCustomKeys(std::string_view key, std::string_view value);

    // What was reported through this controller (tests; the record file holds the same).
    const std::vector<std::string>& crashLogLines() const { return crashLogLines_; }

private:
    static inline engine::Handle<FirebaseController> instance_;
    std::vector<std::string> crashLogLines_;
};

}  // namespace game
