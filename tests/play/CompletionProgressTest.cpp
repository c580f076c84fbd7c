/*
 * Checks the rules that turn a finished level into recorded progress. Each test builds a
 * ProgressState, passes it to CompletionProgress::Complete and reads the returned ProgressChange,
 * where an empty value means that there is nothing to record for it. No scene or profile is
 * involved.
 */
#include <gtest/gtest.h>

#include "play/completion/CompletionProgress.h"

namespace game {
namespace {

// Builds a state in a mode of 200 levels; with the default bonusAfter of -1 no real level has a
// bonus round before it.
ProgressState State(int current, int lastUnlocked, int lastCompletedMax, bool bonusRound,
                    int bonusAfter = -1) {
    ProgressState s;
    s.currentLevel = current;
    s.lastUnlocked = lastUnlocked;
    s.totalLevels = 200;
    s.lastCompletedMax = lastCompletedMax;
    s.bonusRound = bonusRound;
    // With bonusAfter 12 only level 13 answers true. The value is captured by copy, because the
    // function outlives this call.
    s.haveBonusLevelBeforeThis = [bonusAfter](int level) { return level - 1 == bonusAfter; };
    return s;
}

TEST(CompletionProgress, TheLastUnlockedLevelOpensTheNextOneAsNewProgress) {
    const ProgressChange change = CompletionProgress::Complete(State(7, 7, 6, false));
    EXPECT_TRUE(change.isGiftAchieved);
    EXPECT_EQ(change.lastCompletedMax, 7);
    EXPECT_EQ(change.lastUnlocked, 8);
    EXPECT_FALSE(change.lastUnlockBonus);
    EXPECT_TRUE(change.save);
}

TEST(CompletionProgress, TheBonusGateHoldsTheNextLevelUntilTheBonusRound) {
    const ProgressChange level = CompletionProgress::Complete(State(12, 12, 11, false, 12));
    EXPECT_FALSE(level.lastUnlocked) << "level 13 waits for bonus round 12";
    EXPECT_EQ(level.lastUnlockBonus, 12);
    EXPECT_TRUE(level.isGiftAchieved);

    // The same level 12 as a bonus round, with 12 already the highest completed. Level 13 opens
    // now, and the highest completed level is left alone.
    const ProgressChange bonus = CompletionProgress::Complete(State(12, 12, 12, true, 12));
    EXPECT_EQ(bonus.lastUnlocked, 13);
    EXPECT_EQ(bonus.lastUnlockBonus, 12);
    EXPECT_TRUE(bonus.isGiftAchieved) << "a bonus round counts whatever was completed before";
    EXPECT_FALSE(bonus.lastCompletedMax);
}

TEST(CompletionProgress, AReplayRecordsNothing) {
    // Level 3 lies below both the last unlocked level, 9, and the highest completed one, 8.
    const ProgressChange change = CompletionProgress::Complete(State(3, 9, 8, false));
    EXPECT_FALSE(change.isGiftAchieved);
    EXPECT_FALSE(change.lastUnlocked);
    EXPECT_FALSE(change.lastCompletedMax);
    EXPECT_FALSE(change.save);
}

TEST(CompletionProgress, ARepeatOfTheLastUnlockedLevelOpensTheNextWithoutAGift) {
    // Level 7 is the last unlocked but already completed, so the gift is refused while level 8
    // still opens.
    const ProgressChange change = CompletionProgress::Complete(State(7, 7, 7, false));
    EXPECT_FALSE(change.isGiftAchieved);
    EXPECT_EQ(change.lastUnlocked, 8);
}

TEST(CompletionProgress, TheModesVeryLastLevelIsRecordedLikeAnyOther) {
    ProgressState last = State(200, 200, 199, false);
    const ProgressChange change = CompletionProgress::Complete(last);
    EXPECT_TRUE(change.isGiftAchieved);
    EXPECT_EQ(change.lastCompletedMax, 200);
    EXPECT_EQ(change.lastUnlocked, 201) << "the menu then waits for the next pack";
    EXPECT_TRUE(change.save);

    // The state as it stands once the change above has been applied; playing level 200 again is
    // then a replay.
    last.lastUnlocked = 201;
    last.lastCompletedMax = 200;
    EXPECT_FALSE(CompletionProgress::Complete(last).save) << "past the total nothing moves further";
}

}  // namespace
}  // namespace game
