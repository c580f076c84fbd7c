#pragma once
// The rules the level-failed and rescue popups share, as plain functions: the cause of a lost level as
// a picture and a text, the price of a rescue, the button sets of the A/B choices, and the unlock a
// skipped level earns.

#include <string_view>

#include "base/ProfileEnums.h"
#include "board/model/LevelStatus.h"

namespace game::failed_rules {

enum class CausePicture { Enemy, Trap, Timer };

struct Cause {
    CausePicture picture;
    std::string_view message;  // text id
};

// Enemy and Trap name their hazard; every other cause reads as out of time.
Cause CauseOf(LevelFailedType type);

// `rescueCall` counts this offer too: the first offer of a play of the level costs `first`.
int RescuePrice(int rescueCall, int first, int second);

// The level-failed popup: 1 shows the red set, any other value the green one.
bool FailedUsesRedSet(int abValue);

// The rescue popup: which set shows and whether "tryAgain" leads it. Values outside 1..4 read as 3.
struct RescueSet {
    bool red;
    bool tryAgainFirst;
};
RescueSet RescueSetFor(int abValue);

// What a skipped level unlocks. Only the normal game type in the five single-player modes, and only
// from the last unlocked level on, moves anything.
struct SkipUnlockInput {
    GameType type = GameType::NormalMode;
    GameModes mode = GameModes::ClassicMode;
    int currentLevel = 1;
    int lastUnlocked = 1;
    int totalLevels = 1;
    bool bonusFollows = false;   // a bonus level follows the last unlocked level
    bool failedIsBonus = false;  // the level being skipped is itself a bonus level
};
struct SkipUnlockResult {
    bool applies = false;  // the rule reached this level at all
    int lastUnlocked = 1;
    bool bonusRecordSet = false;  // the bonus record moves to the old last unlocked level
    bool stored = false;          // the unlocked levels are saved
};
SkipUnlockResult SkipUnlock(const SkipUnlockInput& in);

// Runs the skip unlock on the profile and asks for more level packs where it applies.
void ApplySkipUnlock();

}  // namespace game::failed_rules
