/*
 * Decides whether the end of a level may show an interstitial, and shows it. ShowAd picks the rule
 * for the location, DoShowAd weighs the level against the two review prompts, and
 * AdsAttemptCounter has the last word where neither prompt settles it. The figures come from the
 * ReadPacingState hook or, without one, from the stored preferences.
 */
#include "ads/InterstitialAdsManager.h"

#include <algorithm>

#include "ads/AdMobController_Interstitial.h"
#include "ads/AdsAttemptCounter.h"
#include "engine/storage/Prefs.h"

namespace game {

void InterstitialAdsManager::Awake() {
    if (!instance_) instance_ = this;
}

// Only the registered instance clears the handle, so destroying a second one leaves the first in
// place.
void InterstitialAdsManager::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

// Without the hook only these four values are read; the review levels and the other limits keep
// the defaults of the state struct.
InterstitialPacingState InterstitialAdsManager::ReadState(GameModes mode) {
    if (ReadPacingState) return ReadPacingState(mode);
    InterstitialPacingState state;
    state.rateUsDone = engine::Prefs::GetInt("RateUsDone");
    state.firstReviewFlag = engine::Prefs::GetInt("FirstReviewFlag");
    state.nativeFlowLaunchedSession = engine::Prefs::GetInt("NativeFlowLaunchedSession");
    state.currentSessionCount = engine::Prefs::GetInt("currentSessionCount");
    return state;
}

int InterstitialAdsManager::FirstReviewLevel(GameModes mode, const InterstitialPacingState& state) {
    switch (mode) {
        case GameModes::EnemyMode:
            return state.first_review_lv_no_enemy;
        case GameModes::SlipperyMode:
            return state.first_review_lv_no_slippery;
        case GameModes::TrapMode:
            return state.first_review_lv_no_trap;
        case GameModes::HardMode:
            return state.first_review_lv_no_hard;
        default:
            return state.first_review_lv_no;
    }
}

bool InterstitialAdsManager::DoShowAd(int LevelNo, GameModes mode) const {
    return DoShowAd(LevelNo, mode, ReadState(mode));
}

// A query with a side effect: the branches that end in DoDisplayAd use up the counter's pass, so
// one call should stand for one chance. The early refusals and the level list leave the counter
// alone.
bool InterstitialAdsManager::DoShowAd(int LevelNo, GameModes mode, const InterstitialPacingState& state) {
    if (LevelNo == -1) return false;
    const int firstReview = FirstReviewLevel(mode, state);
    if (LevelNo < firstReview) {
        // Before the first review level the counter decides only once a rating or review flag is
        // set; until then only the listed levels get an ad.
        if (state.rateUsDone != 0 || state.firstReviewFlag != 0) return AdsAttemptCounter::DoDisplayAd();
        const auto& listed = state.before_first_review_ads_lvls_list;
        return std::find(listed.begin(), listed.end(), LevelNo) != listed.end();
    }
    if (LevelNo == firstReview) return false;
    // Quiet in the last few levels before the second review, once enough sessions followed the first.
    const bool secondReviewNear =
        state.nativereview_google_enabled == 1 && state.nativeFlowLaunchedSession >= 1 &&
        state.currentSessionCount >= state.nativeFlowLaunchedSession + state.second_review_session_count &&
        state.lastUnlockLevel >= state.second_review_lv_no - state.lv_to_stop_ads_before_review &&
        state.lastUnlockLevel < state.second_review_lv_no;
    if (secondReviewNear) return false;
    return AdsAttemptCounter::DoDisplayAd();
}

void InterstitialAdsManager::ShowAd(Ads_Location Adlocation, int LevelNo, GameModes mode,
                                    bool sessionIncreaseOnly) {
    bool show = false;
    switch (Adlocation) {
        case Ads_Location::MultiplayerLevelComplete:
            (void)DoShowAd(LevelNo, mode);  // asked for its effect only; the counter alone decides
            show = AdsAttemptCounter::DoDisplayAd();
            break;
        case Ads_Location::ClassicLevelComplete:
            show = DoShowAd(LevelNo, mode);
            break;
        default:
            break;
    }
    // The decision has been made by now, so a pass is spent and the count restarted even if the
    // caller wanted only the counting or no ad is loaded.
    if (!show || sessionIncreaseOnly) return;
    AdMobController_Interstitial* interstitial = AdMobController_Interstitial::instance();
    if (!interstitial || !interstitial->IsAdAvailable()) return;
    // Raised before the call, so code that runs during the showing already sees it.
    ShowingInterestitialAds = true;
    interstitial->ShowInterstitial();
}

// Only stores the texts; the records in AFMList are not rebuilt here.
void InterstitialAdsManager::setAdFrequency(std::string frequency, std::string type) {
    ads_frequency = std::move(frequency);
    ads_Type = std::move(type);
}

// A session that starts the launch changes nothing. A later one sets the counters to zero but
// keeps each record's location, positions and ad type.
void InterstitialAdsManager::SessionManager_OnSessionChangedEvent(bool startsLaunch) {
    if (startsLaunch) return;
    for (AdsFrequenciesManager& record : AFMList) record.ResetCounters();
}

}  // namespace game
