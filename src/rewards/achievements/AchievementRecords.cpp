/*
 * Turns an achievement's star count into a checked index, so callers can use target[index]
 * whenever the result is not negative.
 */
#include "rewards/achievements/AchievementRecords.h"

namespace game {

int ShownTargetIndex(const Achievements& achievement) {
    int index = achievement.star;
    // With 3 targets and star 3, index 2 is shown; with no targets, 0 becomes -1 and is refused
    // below.
    if (index == achievement.targetCount) index -= 1;
    if (index < 0 || index >= static_cast<int>(achievement.target.size())) return -1;
    return index;
}

int CurrentTargetIndex(const Achievements& achievement) {
    const int index = achievement.star;
    if (index < 0 || index >= achievement.targetCount) return -1;
    // targetCount and the vector's size are separate values, so both bound the index.
    if (index >= static_cast<int>(achievement.target.size())) return -1;
    return index;
}

bool IsDailyTarget(const Achievements& achievement) {
    const int index = CurrentTargetIndex(achievement);
    if (index < 0 || achievement.star > 2) return false;
    return achievement.target[static_cast<std::size_t>(index)].subTotalScore != 0;
}

RewardData TargetReward(const Ach_Target& target) {
    return target.completionRewards.empty() ? RewardData{} : target.completionRewards.front();
}

}  // namespace game
