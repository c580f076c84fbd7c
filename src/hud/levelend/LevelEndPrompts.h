#pragma once
// The level-complete popup's prompt rules: the rate counter, the feedback names, the debug accuracy
// line, and the door to the store's review flow, which the social side fills in at start-up.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ProfileEnums.h"

namespace game {

class LevelEndPrompts {
public:
    LevelEndPrompts() = delete;

    // Whether the first or second review request is due at this level; unset means never.
    static inline std::function<bool(int levelNo)> IsReviewDue;
    // Whether the store's review request came back ready; unset means not.
    static inline std::function<bool()> IsReviewRequestReady;
    static inline std::function<void()> StartReviewFlow;

    static bool ReviewDue(int levelNo) { return IsReviewDue && IsReviewDue(levelNo); }
    static bool ReviewRequestSucceeded() { return IsReviewRequestReady && IsReviewRequestReady(); }
    static void LaunchReviewFlow() {
        if (StartReviewFlow) StartReviewFlow();
    }

    // The counter after one more completion: back to 0 on reaching `limit`.
    static int NextRateCount(int count, int limit);
    // "easy", "medium" or "hard" for the exact button names; empty for anything else.
    static std::string_view FeedbackDifficulty(std::string_view mode);
    // "<player type> | cur : <a> | pre : <b> | avg : <mean>" from the recent accuracies, newest second.
    static std::string AccuracyLine(PlayerType type, const std::vector<std::string>& accuracies);
};

}  // namespace game
