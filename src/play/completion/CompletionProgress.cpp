#include "play/completion/CompletionProgress.h"

namespace game {

ProgressChange CompletionProgress::Complete(const ProgressState& state) {
    ProgressChange change;
    const int L = state.lastUnlocked;
    // The very last level of a mode counts like any other: its completion is kept, and the unlocked
    // level moves past the installed total, where the menu waits for the next pack.
    if (state.currentLevel < L || L > state.totalLevels) return change;

    if (state.lastCompletedMax < state.currentLevel) {
        change.isGiftAchieved = true;
        change.lastCompletedMax = state.currentLevel;
    }
    if (state.bonusRound) change.isGiftAchieved = true;

    const bool bonusBefore = state.haveBonusLevelBeforeThis && state.haveBonusLevelBeforeThis(L + 1);
    if (!bonusBefore) {
        change.lastUnlocked = L + 1;
    } else {
        change.lastUnlockBonus = L;
        if (state.bonusRound) change.lastUnlocked = L + 1;
    }
    change.save = true;
    return change;
}

}  // namespace game
