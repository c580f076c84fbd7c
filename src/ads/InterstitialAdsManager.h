#pragma once
// Decides, when a level-end screen asks, whether an interstitial shows now. Before the player reaches
// the level of the first review offer only a few listed levels show one; around the second review
// they pause; otherwise the attempt counter decides. It also keeps whether an interstitial covers the
// screen, so the return from it is not taken for a pause.

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsFrequenciesManager.h"
#include "base/ProfileEnums.h"
#include "engine/core/objects/Component.h"

namespace game {

// What the gate reads, gathered once per decision: the player's progress, the review plan's
// preferences and the configured levels.
struct InterstitialPacingState {
    int lastUnlockLevel = 0;  // of the mode asked about
    int rateUsDone = 0;
    int firstReviewFlag = 0;
    int nativeFlowLaunchedSession = 0;
    int currentSessionCount = 0;

    int nativereview_google_enabled = 1;
    int first_review_lv_no = 14;
    int first_review_lv_no_enemy = 12;
    int first_review_lv_no_slippery = 9;
    int first_review_lv_no_trap = 14;
    int first_review_lv_no_hard = 9;
    std::vector<int> before_first_review_ads_lvls_list{7, 10};
    int second_review_session_count = 35;
    int second_review_lv_no = 300;
    int lv_to_stop_ads_before_review = 4;
};

class InterstitialAdsManager final : public engine::Component {
public:
    // The manager of the scene; null when there is none.
    static InterstitialAdsManager* Instance() { return instance_.get(); }
    // Reads the pacing state for a mode; the wiring supplies it. Without it the preferences are read
    // and the configuration's defaults hold.
    static inline std::function<InterstitialPacingState(GameModes)> ReadPacingState;

    bool ShowingInterestitialAds = false;
    std::vector<AdsFrequenciesManager> AFMList;
    std::string ads_frequency = "ClassicLevelComplete@2,2,2_MultiplayerLevelComplete@2,2,2_LevelFail@2,2,2";
    std::string ads_Type = "2,2,2,2";

    void Awake() override;
    void OnDestroy() override;

    // A level-end screen's chance to show an interstitial.
    void ShowAd(Ads_Location Adlocation, int LevelNo, GameModes mode, bool sessionIncreaseOnly);
    // The review-aware gate.
    bool DoShowAd(int LevelNo, GameModes mode) const;
    static bool DoShowAd(int LevelNo, GameModes mode, const InterstitialPacingState& state);

    void setAdFrequency(std::string frequency, std::string type);
    void InitAdsDetails() { ParseAdsFrequencies(AFMList, ads_frequency, ads_Type); }
    // A new session resets the plan's counters, except the one that starts a launch.
    void SessionManager_OnSessionChangedEvent(bool startsLaunch);

    // The level the first review is offered at, for the mode.
    static int FirstReviewLevel(GameModes mode, const InterstitialPacingState& state);
    static InterstitialPacingState ReadState(GameModes mode);

private:
    static inline engine::Handle<InterstitialAdsManager> instance_;
};

}  // namespace game
