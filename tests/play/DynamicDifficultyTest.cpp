/*
 * Checks the rules that adapt the difficulty to the player. One rule keeps a short list of
 * accuracies as text and derives a target class from their average, and another moves the class
 * one step towards that target. Two more count clean completions and failures. The counting
 * functions keep no state here: the caller passes the counter in and stores the returned one for
 * the next call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "play/completion/DynamicDifficulty.h"

namespace game {
namespace {

// One stored list, the accuracy added to it, and the expected result. A list with a single entry
// has no average yet.
struct AccuracyCase {
    const char* stored;
    double accuracy;
    const char* storedAfter;
    std::optional<double> average;
    PlayerType target;
};

TEST(DynamicDifficulty, TheAccuracyListKeepsTheNewestEntriesAndNamesTheClassTheirAverageEarns) {
    // The default settings keep two entries. "80,90" plus 100 drops the oldest, 80, and averages
    // 90 and 100 to 95. An average of exactly 90 already earns Expert.
    const AccuracyCase cases[] = {
        {"95", 92, "95,92", 93.5, PlayerType::Expert},
        {"80,90", 100, "90,100", 95, PlayerType::Expert},
        {"", 75, "75", std::nullopt, PlayerType::Intermediate},
        {"60,72", 70, "72,70", 71, PlayerType::Intermediate},
        {"50", 69.5, "50,69.5", 59.75, PlayerType::Beginner},
        {"90", 90, "90,90", 90, PlayerType::Expert},
    };
    for (const AccuracyCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " + " + std::to_string(c.accuracy));
        const AccuracyListChange change = DynamicDifficulty::AddAccuracy(c.stored, c.accuracy, {});
        EXPECT_EQ(change.stored, c.storedAfter);
        EXPECT_EQ(change.average, c.average);
        // Without an average the target is not compared, so the class given in the row with the
        // empty list has no effect.
        if (c.average) {
            EXPECT_EQ(change.target, c.target);
        }
        EXPECT_FALSE(change.corruptedBefore);
    }
}

TEST(DynamicDifficulty, ACorruptedListCountsAsEmptyAndIsWrittenAfresh) {
    // One bad entry discards the whole list, including the valid 90 in "90,nan". Common number
    // parsers accept "inf" and "nan", so these need rejecting as well.
    for (const char* stored : {"95,,90", "abc", "95;90", ",", "1e999x", "inf", "90,nan"}) {
        SCOPED_TRACE(stored);
        const AccuracyListChange change = DynamicDifficulty::AddAccuracy(stored, 88, {});
        EXPECT_TRUE(change.corruptedBefore);
        EXPECT_EQ(change.stored, "88");
        EXPECT_FALSE(change.average);
    }
}

TEST(DynamicDifficulty, TheClassMovesOneStepTowardsTheTarget) {
    EXPECT_EQ(DynamicDifficulty::StepToward(PlayerType::Beginner, PlayerType::Expert), 1);
    EXPECT_EQ(DynamicDifficulty::StepToward(PlayerType::Expert, PlayerType::Beginner), -1);
    EXPECT_EQ(DynamicDifficulty::StepToward(PlayerType::Intermediate, PlayerType::Intermediate), 0);
}

TEST(DynamicDifficulty, EveryThirdCleanCompletionLiftsAndRestartsTheCount) {
    int count = 0;
    std::vector<bool> lifts;
    for (int i = 0; i < 7; ++i) {
        // The third and sixth calls lift. The count starts again after each lift, so the seventh
        // call is merely the first of a new run.
        const RunChange change = DynamicDifficulty::AfterCleanCompletion(count, {});
        count = change.counter;
        lifts.push_back(change.stepClass);
    }
    EXPECT_EQ(lifts, (std::vector<bool>{false, false, true, false, false, true, false}));
}

TEST(DynamicDifficulty, TheSecondAndEveryLaterFailureInARowLowers) {
    int counter = 0;
    std::vector<bool> lowers;
    for (int i = 0; i < 4; ++i) {
        const RunChange change = DynamicDifficulty::AfterFailure(counter, {});
        counter = change.counter;
        lowers.push_back(change.stepClass);
    }
    EXPECT_EQ(lowers, (std::vector<bool>{false, true, true, true}));
    // Lowering leaves the count at 1 instead of clearing it, so a single further failure is enough
    // to lower again.
    EXPECT_EQ(counter, 1);
}

// Counters come from the preferences store, where a hand edit can leave any int.
TEST(DynamicDifficulty, CountersAtTheEndOfIntHoldThere) {
    // With both limits and counters at the largest int, a plain increment would overflow, which is
    // undefined for signed values. The limit must still count as reached.
    DifficultyValues never;
    never.levelsWithoutRetryIncreaseDifficultyModes = std::numeric_limits<int>::max();
    never.retryForReduceDifficultyModes = std::numeric_limits<int>::max();
    const RunChange run = DynamicDifficulty::AfterCleanCompletion(std::numeric_limits<int>::max(), never);
    EXPECT_TRUE(run.stepClass);
    EXPECT_EQ(run.counter, 0);
    const RunChange failures = DynamicDifficulty::AfterFailure(std::numeric_limits<int>::max(), never);
    EXPECT_TRUE(failures.stepClass);
    EXPECT_EQ(failures.counter, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace game
