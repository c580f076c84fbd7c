#pragma once
// How one progress call moves an achievement's current target, and how a new day restarts the day's
// progress of a daily target. Plain record work: the store finds the record, calls these, and writes
// the changed values back to its document.

#include "rewards/achievements/AchievementRecords.h"

namespace game {

struct ProgressOutcome {
    bool moved = false;          // a current target was there to take the call
    bool targetReached = false;  // this call reached the goal of a target not reached before: the toast
};

// Adds `value` to the current target (or sets it, with resetValue; -1 clears unfinished progress).
// A daily target counts days: the day's score must reach its goal before the target's score moves,
// and nothing more counts until the day changes. A reached goal holds the score at the goal.
ProgressOutcome ApplyProgress(Achievements& achievement, float value, bool resetValue);

// The day changed: a daily target whose day is done may count again; one whose day was not done starts
// over. True when the record changed.
bool ApplyDailyReset(Achievements& achievement);

}  // namespace game
