#pragma once
// The player's difficulty class after a level: in the classic and hard series from the average of the
// last move accuracies, in the enemy, trap and slippery series from runs of clean completions and of
// failures. Pure rules over the stored texts and counters; the board reads and writes the store.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ProfileEnums.h"

namespace game {

struct DifficultyValues {
    int levelCountForAverage = 2;
    int accuracyRangeExpert = 90;
    int accuracyRangeIntermediate = 70;
    int levelsWithoutRetryIncreaseDifficultyModes = 3;
    int retryForReduceDifficultyModes = 2;
};

// What one completion does to the accuracy list.
struct AccuracyListChange {
    std::string stored;             // the new "AccuracyList" text
    std::optional<double> average;  // when the list held enough entries to judge
    PlayerType target = PlayerType::Intermediate;
    bool corruptedBefore = false;  // the old text did not read and counted as empty
};

// A run counter after one completion or one failure, and whether the class moves a step.
struct RunChange {
    int counter = 0;
    bool stepClass = false;
};

class DynamicDifficulty {
public:
    // "92,95.5" as numbers; an entry that is not a number makes the whole text unreadable.
    static std::optional<std::vector<double>> ParseAccuracyList(std::string_view text);
    // The shortest decimal text that reads back as the value ("92", "93.5").
    static std::string AccuracyText(double accuracy);

    // Appends the accuracy, keeps the newest levelCountForAverage entries once there are that many,
    // and names the class their average earns.
    static AccuracyListChange AddAccuracy(std::string_view stored, double accuracy,
                                          const DifficultyValues& values);
    static PlayerType TargetFor(double average, const DifficultyValues& values);
    // One step towards the target at most: +1, -1 or 0.
    static int StepToward(PlayerType current, PlayerType target);

    // "CompleteWithoutRescue" after a clean completion: every threshold-th one in a row lifts the class.
    static RunChange AfterCleanCompletion(int completeWithoutRescue, const DifficultyValues& values);
    // "RescueCounter" after a failure: from the threshold-th failure in a row, each one lowers the class.
    static RunChange AfterFailure(int rescueCounter, const DifficultyValues& values);
};

}  // namespace game
