#pragma once
// Changes that touch several fields of the saved record and must reach the disk together: a level's
// completion (its coins, the mode's unlock, the gift bar's share) and a gift's payment (all its items
// and the emptied bar). Each is applied to the record and saved once, so a crash keeps all of it or
// none of it.

#include <optional>

#include "base/ProfileEnums.h"

namespace game {

struct LevelCompletionSave {
    GameModes mode = GameModes::ClassicMode;
    int coins = 0;                        // free coins the level pays
    std::optional<int> removeSkipped;     // level to take off the mode's skipped list
    bool bonusRound = false;              // the skipped list is the classic bonus list
    std::optional<int> lastCompletedMax;  // highest level of the mode ever completed
    std::optional<int> lastUnlockBonus;   // last unlocked classic bonus round
    std::optional<int> lastUnlocked;      // the mode's last unlocked level
    std::optional<float> giftBar;         // the gift bar after the level's share
    bool push = false;                    // the cloud row changes beyond the coins
};

struct GiftPayment {
    int coins = 0;
    int hintPowers = 0;
    bool emptyBar = true;        // the single-player bar is emptied by this gift
    bool firstGiftDone = false;  // the bar moves from the first-gift pace to the normal one
};

}  // namespace game
