/*
 * Decides when a store review is due, prepares the request ahead of time and later shows the
 * sheet. IsReviewRewardPopupAvailable starts RequestReview, which leaves its result in
 * _playReviewInfo, and LaunchReview uses that up. Only a launch that the store reports as shown
 * writes the preferences, and these in turn decide which review can come next. A launch without a
 * prepared request shows nothing and leaves them as they are.
 */
#include "services/review/NativeReview_Manager.h"

#include "engine/core/Log.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

using engine::Prefs;
using Store = engine::AppStoreStandIn;

bool PlanOn(const ReviewPlanValues& plan) {
    return plan.nativereview_google_enabled == 1;
}

}  // namespace

void NativeReview_Manager::Start() {
    InitializeReviewDemo();
}

void NativeReview_Manager::InitializeReviewDemo() {
    _reviewManager = true;
}

// The level must match exactly: with the default plan, level 14 of ClassicMode qualifies and level
// 15 does not.
bool NativeReview_Manager::CheckReviewLevelOfModes(int LevelNo) {
    const ReviewPlanValues plan = ReviewHooks::Plan();
    switch (ReviewHooks::Mode()) {
        case GameModes::ClassicMode:
            return LevelNo == plan.first_review_lv_no;
        case GameModes::EnemyMode:
            return LevelNo == plan.first_review_lv_no_enemy;
        case GameModes::SlipperyMode:
            return LevelNo == plan.first_review_lv_no_slippery;
        case GameModes::TrapMode:
            return LevelNo == plan.first_review_lv_no_trap;
        case GameModes::HardMode:
            return LevelNo == plan.first_review_lv_no_hard;
        default:
            return false;
    }
}

// "RateUsDone" blocks the first review only; IsSecondRateUsFlow does not look at it.
bool NativeReview_Manager::IsFirstReviewAvailable(int LevelNo) {
    return PlanOn(ReviewHooks::Plan()) && Prefs::GetInt("RateUsDone", 0) == 0 &&
           Prefs::GetInt("FirstReviewFlag", 0) == 0 && CheckReviewLevelOfModes(LevelNo);
}

bool NativeReview_Manager::IsSecondRateUsFlow(int LevelNo) {
    const ReviewPlanValues plan = ReviewHooks::Plan();
    const int launched = Prefs::GetInt("NativeFlowLaunchedSession", 0);
    // A launched value of 0 means no review has been recorded yet. With the default plan, a first
    // review shown in session 10 makes the second one due from session 45, at level 300 or above.
    return PlanOn(plan) && launched > 0 &&
           Prefs::GetInt("currentSessionCount", 0) >= launched + plan.second_review_session_count &&
           LevelNo >= plan.second_review_lv_no && Prefs::GetInt("SecondReviewFlag", 0) == 0;
}

bool NativeReview_Manager::IsReviewRewardPopupAvailable(int LevelNo) {
    if (!ReviewHooks::Online()) return false;
    if (!IsFirstReviewAvailable(LevelNo) && !IsSecondRateUsFlow(LevelNo)) return false;
    RequestReviewFlow();
    return true;
}

void NativeReview_Manager::RequestReviewFlow() {
    if (Prefs::GetInt("SecondReviewFlag", 0) == 1) return;
    if (!ReviewHooks::Online() || !PlanOn(ReviewHooks::Plan())) {
        isRequestSuccess = false;
        return;
    }
    StartCoroutine("RequestReview", RequestReview());
}

engine::Routine NativeReview_Manager::RequestReview() {
    if (!_reviewManager) InitializeReviewDemo();
    // The result comes after this wait, so a caller that reads isRequestSuccess right after
    // RequestReviewFlow may still see the previous one.
    co_await engine::NextFrame{};
    isRequestSuccess = Store::RequestReviewFlow();
    _playReviewInfo = isRequestSuccess;
    if (!isRequestSuccess) engine::Log::Warning("review: the store prepared no review request");
}

void NativeReview_Manager::LaunchReviewFlow() {
    StartCoroutine("LaunchReview", LaunchReview());
}

engine::Routine NativeReview_Manager::LaunchReview() {
    // The plan is read again, so one switched off after the request was prepared still stops the
    // launch.
    if (!PlanOn(ReviewHooks::Plan())) co_return;
    co_await engine::WaitForSeconds{0.1f};
    bool shown = false;
    if (_playReviewInfo) {
        shown = Store::LaunchReviewFlow();
        // Both waits end before the flags are written, so the preferences change only once the
        // sheet or overlay has had its time.
        if (Store::SheetOpen()) {
            co_await engine::WaitWhile{[] { return Store::OpenSheet() == Store::Sheet::Review; }};
        } else if (const float seconds = Store::OverlaySeconds(); seconds > 0) {
            co_await engine::WaitForSecondsRealtime{seconds};
        }
    }
    // A launch uses up the request even when nothing was shown; the next one needs
    // RequestReviewFlow again.
    _playReviewInfo = false;
    if (!shown) {
        engine::Log::Warning("review: the review sheet was not shown");
        co_return;
    }
    Prefs::SetInt("NativeFlowLaunchedSession", Prefs::GetInt("currentSessionCount", 0));
    // This test must stay ahead of the next line. The other way round, the first review would set
    // both flags at once and the second would never come due.
    if (Prefs::GetInt("FirstReviewFlag", 0) == 1) Prefs::SetInt("SecondReviewFlag", 1);
    if (Prefs::GetInt("FirstReviewFlag", 0) == 0) Prefs::SetInt("FirstReviewFlag", 1);
}

}  // namespace game
