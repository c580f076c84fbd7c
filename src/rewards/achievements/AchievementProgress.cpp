/*
 * Moves an achievement's current target by one call's value and restarts a daily target when the
 * day changes. ApplyProgress picks the daily or the ordinary rule, then holds the score at the
 * goal and marks the target completed. The toDayDone flag links the two entry points: progress
 * sets it and ApplyDailyReset clears it.
 */
#include "rewards/achievements/AchievementProgress.h"

namespace game {

namespace {

void ApplyDailyProgress(Achievements& achievement, Ach_Target& target, float value, bool resetValue) {
    // Once the day is done, even -1 and resetValue leave the scores alone.
    if (achievement.toDayDone) return;
    if (value == -1) {
        target.subCurrentScore = 0;
        target.currentScore = 0;
    } else if (resetValue) {
        if (target.subCurrentScore < target.subTotalScore) {
            target.subCurrentScore = value;
            target.currentScore = 0;
        } else if (target.currentScore < target.totalScore) {
            target.currentScore = 0;
        }
    } else {
        target.subCurrentScore += value;
        // With a day's goal of 3 and calls of 1, the third call closes the day, adds 1 to
        // currentScore and returns subCurrentScore to 0.
        if (target.subCurrentScore >= target.subTotalScore) {
            achievement.toDayDone = true;
            target.currentScore += value;
            target.subCurrentScore = 0;
        }
    }
}

void ApplyOrdinaryProgress(Ach_Target& target, float value, bool resetValue) {
    if (value == -1) {
        // A target that has reached its goal keeps it.
        if (target.currentScore < target.totalScore) target.currentScore = 0;
    } else if (resetValue) {
        if (target.currentScore < target.totalScore) target.currentScore = value;
    } else {
        target.currentScore += value;
    }
}

}  // namespace

ProgressOutcome ApplyProgress(Achievements& achievement, float value, bool resetValue) {
    ProgressOutcome outcome;
    const int index = CurrentTargetIndex(achievement);
    if (index < 0) return outcome;
    outcome.moved = true;
    Ach_Target& target = achievement.target[static_cast<std::size_t>(index)];
    if (IsDailyTarget(achievement)) {
        ApplyDailyProgress(achievement, target, value, resetValue);
    } else {
        ApplyOrdinaryProgress(target, value, resetValue);
    }
    if (target.currentScore >= target.totalScore) {
        target.currentScore = target.totalScore;
        achievement.toDayDone = true;
        // Read before the flag is set: with a goal of 10, 8 + 5 reports it reached, and a later 10
        // + 1 does not.
        outcome.targetReached = !target.targetCompleted;
        target.targetCompleted = true;
    }
    return outcome;
}

bool ApplyDailyReset(Achievements& achievement) {
    if (!IsDailyTarget(achievement)) return false;
    Ach_Target& target = achievement.target[static_cast<std::size_t>(achievement.star)];
    // A reached goal waits for its collection; a new day does not take it away.
    if (target.targetCompleted) return false;
    // A done day keeps currentScore; a missed one falls through and loses the days counted so far.
    if (achievement.toDayDone) {
        achievement.toDayDone = false;
        return true;
    }
    target.subCurrentScore = 0;
    target.currentScore = 0;
    return true;
}

}  // namespace game
