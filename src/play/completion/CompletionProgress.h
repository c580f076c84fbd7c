#pragma once
// What completing a level of a series does to the mode's progress: whether it counts as new progress
// (the gift), the highest level ever completed, and the next level unlocked, with the bonus gate that
// makes the player play bonus round L before level L + 1 opens. Pure rules; the board applies them.

#include <functional>
#include <optional>

namespace game {

struct ProgressState {
    int currentLevel = 1;
    int lastUnlocked = 1;
    int totalLevels = 0;
    int lastCompletedMax = 0;
    bool bonusRound = false;
    // Whether a bonus round lies before the given level (its file "Level-(n-1)-b" exists).
    std::function<bool(int)> haveBonusLevelBeforeThis;
};

struct ProgressChange {
    bool isGiftAchieved = false;
    std::optional<int> lastCompletedMax;  // to store
    std::optional<int> lastUnlockBonus;   // to store with SetLastUnlockLevelBonus
    std::optional<int> lastUnlocked;      // to store; the level-up event reports the old value
    bool save = false;                    // save the profile and push it to the cloud
};

class CompletionProgress {
public:
    static ProgressChange Complete(const ProgressState& state);
};

}  // namespace game
