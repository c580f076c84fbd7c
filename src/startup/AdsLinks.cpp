/*
 * Fills the function slots through which the ad code reaches analytics, profile, consent, remote
 * configuration and board, so that the ad code need not include them. Wire stores small functions
 * that look up the live instance at the time of each call, so the instances may come, go or be
 * replaced after wiring. Where one is absent, the function does nothing or answers with a fixed
 * fallback. The subscription to the level-complete popup is the one piece of state held here.
 */
#include "startup/AdsLinks.h"

#include "ads/AdsAttemptCounter.h"
#include "ads/AdsServices.h"
#include "ads/InterstitialAdsManager.h"
#include "board/scene/Gameplay.h"
#include "cloud/IpAddressManager.h"
#include "engine/core/Event.h"
#include "engine/storage/Prefs.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "services/FirebaseController.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace {

// Null while there is no remote configuration; each caller then picks its own fallback. The
// pointer leads into the live instance, so use it at once and do not store it.
const RemoteConfigData* Config() {
    const RemoteConfig* config = RemoteConfig::instance();
    return config ? &config->remoteConfigData : nullptr;
}

// Collects a fresh snapshot on every call, so saved counters and remote values that changed since
// the last ad decision are seen. Without a profile or a configuration, the matching fields keep
// the defaults of InterstitialPacingState.
InterstitialPacingState ReadPacing(GameModes mode) {
    InterstitialPacingState state;
    state.rateUsDone = engine::Prefs::GetInt("RateUsDone");
    state.firstReviewFlag = engine::Prefs::GetInt("FirstReviewFlag");
    state.nativeFlowLaunchedSession = engine::Prefs::GetInt("NativeFlowLaunchedSession");
    state.currentSessionCount = engine::Prefs::GetInt("currentSessionCount");
    if (UserProfile* profile = UserProfile::Instance())
        state.lastUnlockLevel = profile->GetLastUnlockLevel(mode);
    if (const RemoteConfigData* c = Config()) {
        state.nativereview_google_enabled = c->nativereview_google_enabled;
        state.first_review_lv_no = c->first_review_lv_no;
        state.first_review_lv_no_enemy = c->first_review_lv_no_enemy;
        state.first_review_lv_no_slippery = c->first_review_lv_no_slippery;
        state.first_review_lv_no_trap = c->first_review_lv_no_trap;
        state.first_review_lv_no_hard = c->first_review_lv_no_hard;
        state.before_first_review_ads_lvls_list = c->before_first_review_ads_lvls_list;
        state.second_review_session_count = c->second_review_session_count;
        state.second_review_lv_no = c->second_review_lv_no;
        state.lv_to_stop_ads_before_review = c->lv_to_stop_ads_before_review;
    }
    return state;
}

// The level-complete popup's closing chance to show an interstitial.
void OnLevelCompleteInterstitial(int levelNo, GameModes mode) {
    if (InterstitialAdsManager* pacing = InterstitialAdsManager::Instance())
        pacing->ShowAd(Ads_Location::ClassicLevelComplete, levelNo, mode, false);
}

// The subscription lives in a function static, because the listener lasts only as long as its
// subscription is held. A local variable in Wire would end it as soon as Wire returned.
engine::Subscription& HeldLevelCompleteListener() {
    static engine::Subscription subscription;
    return subscription;
}

// The hooks that go through the static analytics member ask this first, since an existing
// controller may not have finished initializing. The two Crashlytics hooks need only the instance.
bool FirebaseReady() {
    const FirebaseController* firebase = FirebaseController::Instance();
    return firebase && firebase->firebaseInitialized;
}

}  // namespace

void AdsLinks::Wire() {
    AdsServices& s = AdsServices::Get();
    s.LogFirebaseEvent = [](std::string_view name) {
        if (FirebaseReady()) FirebaseController::analytics->LogFirebaseEvent(name);
    };
    s.LogCrashlyticsLogs = [](std::string_view line) {
        if (FirebaseController* firebase = FirebaseController::Instance()) firebase->LogCrashlyticsLogs(line);
    };
    s.LogCrashlyticsCustomKeys = [](std::string_view key, std::string_view value) {
        if (FirebaseController* firebase = FirebaseController::Instance())
            firebase->LogCrashlyticsCustomKeys(key, value);
    };
    s.LogAdsFailInfo = [](std::string_view kind, std::string_view domain, int code, std::string_view msg) {
        if (!FirebaseReady()) return;
        // The kind is matched by its exact text, and anything other than "video" or "banner" is
        // logged as an interstitial failure. A new kind needs its own branch here, or it will be
        // counted there.
        if (kind == "video")
            FirebaseController::analytics->LogVideoAdsFailInfo(domain, code, msg);
        else if (kind == "banner")
            FirebaseController::analytics->LogBannerAdsFailInfo(domain, code, msg);
        else
            FirebaseController::analytics->LogInterstitialAdsFailInfo(domain, code, msg);
    };
    s.UpdateTotalAdsSeen = [](AdPlacement placement) {
        if (UserProfile* profile = UserProfile::Instance()) profile->UpdateTotalAdsSeen(false, placement);
    };
    s.UpdateTotalAdBannerClicked = [] {
        if (UserProfile* profile = UserProfile::Instance()) profile->UpdateTotalAdBannerClicked(false);
    };
    // Read from the consent record on each call, so an answer changed later takes effect without
    // wiring again. The optional return lets the reader tell an unanswered question from a
    // refusal.
    s.AdsPersonalized = []() -> std::optional<bool> {
        return GDPRController::UserGDPR_Data.ads_personalized_status;
    };
    s.IsLocalTestUser = [] { return IpAddressManager::gameUserType == GameUserType::Local; };
    s.VideoAdsExpireTime = [] {
        const RemoteConfigData* c = Config();
        // 60 stands in until a configuration exists, just as 3 does for the loading time below and
        // 2 for the configured attempt at the end.
        return c ? c->video_ads_expire_time : 60;
    };
    s.VideoAdsLoadingTime = [] {
        const RemoteConfigData* c = Config();
        return c ? c->video_ads_loading_time : 3;
    };
    // The order of the tests matters. Without a board the answer is no; with help available on the
    // board it is yes, even when there is no profile. Otherwise only level 1 of the four listed
    // modes counts: level 1 in TrapMode gives true, level 2 gives false.
    s.BoardHelpCondition = [] {
        const Gameplay* board = Gameplay::Instance();
        const UserProfile* profile = UserProfile::Instance();
        if (!board) return false;
        if (board->hints.isHelpAvailable) return true;
        if (!profile || UserProfile::CurrentLevel() != 1) return false;
        const GameModes mode = profile->gameMode;
        return mode == GameModes::ClassicMode || mode == GameModes::EnemyMode ||
               mode == GameModes::SlipperyMode || mode == GameModes::TrapMode;
    };
    s.BoardIsCircle = [] {
        const Gameplay* board = Gameplay::Instance();
        return board && board->board.LevelBoardDesign == BoardDesign::Circle;
    };
    s.LastUnlockedClassicLevel = [] {
        UserProfile* profile = UserProfile::Instance();
        // Zero means that there is no profile to ask.
        return profile ? profile->GetLastUnlockLevel(GameModes::ClassicMode) : 0;
    };
    // The pacing state is handed over as a function and not as a value, so the manager can take a
    // new snapshot for each decision.
    InterstitialAdsManager::ReadPacingState = &ReadPacing;
    // Replacing the held subscription drops the old one, so a second call leaves one listener.
    HeldLevelCompleteListener() =
        LevelCompletedPopup::OnInterstitialRequested.Subscribe(&OnLevelCompleteInterstitial);
    AdsAttemptCounter::ConfiguredAttempt = [] {
        const RemoteConfigData* c = Config();
        return c ? c->ads_frequency_attempt : 2;
    };
}

}  // namespace game
