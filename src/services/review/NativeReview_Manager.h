#pragma once
// The store review plan: a first review when the player reaches a fixed level of the current mode, a
// second one many sessions and levels after the first was shown. Before such a level the reward popup
// pays out and the review request is prepared; when the level is completed the review sheet is shown.
// Its state lives in the preferences ("FirstReviewFlag", "SecondReviewFlag",
// "NativeFlowLaunchedSession"), which the interstitial pacing reads as well.

#include "base/Singleton.h"
#include "engine/core/Routine.h"
#include "services/review/ReviewHooks.h"

namespace game {

class NativeReview_Manager final : public Singleton<NativeReview_Manager> {
public:
    // A prepared review request, handed out by the store.
    static inline bool _playReviewInfo = false;
    bool _reviewManager = false;
    bool isRequestSuccess = false;

    void Start() override;
    void InitializeReviewDemo();

    // Online and a review due at the level; when true the review request is being prepared.
    bool IsReviewRewardPopupAvailable(int LevelNo);
    static bool IsFirstReviewAvailable(int LevelNo);
    static bool IsSecondRateUsFlow(int LevelNo);
    // The level is the current mode's first-review level (never in the other modes).
    static bool CheckReviewLevelOfModes(int LevelNo);
    void RequestReviewFlow();
    void LaunchReviewFlow();

private:
    engine::Routine RequestReview();
    engine::Routine LaunchReview();
};

}  // namespace game
