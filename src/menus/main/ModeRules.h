#pragma once
// The one place that decides what a single-player mode button does: the lock of the other modes,
// whether the player's next level is installed, and the first-play shortcut onto the board. The main
// menu, the mode selection screen and the level-end shortcuts all follow these answers.

#include "base/ProfileEnums.h"

namespace game {

enum class ModeRoute { Locked, PackMissing, FirstPlay, Episode };

// What the decision reads, gathered from the profile and the preferences.
struct ModeState {
    GameModes mode = GameModes::ClassicMode;
    int modeUnlockLevel = 5;    // the classic level the player must pass before the other modes open
    int lastUnlockClassic = 1;  // highest unlocked classic level
    int lastUnlockMode = 1;     // highest unlocked level of `mode`
    int totalLevelsInMode = 200;
    int firstPlayKey = 0;  // "IsPlayFirstTime" + mode word
    bool episodeAvailable = true;
};

class ModeRules {
public:
    // The enemy, slippery and trap modes (and the online race) stay shut until the player has passed
    // the unlock level in classic: with the default 5, classic level 6 reached opens them.
    static bool IsOtherModesLocked(int modeUnlockLevel, int lastUnlockClassic) {
        return modeUnlockLevel >= lastUnlockClassic;
    }
    // Classic and hard are always open.
    static bool IsLockChecked(GameModes mode) {
        return mode == GameModes::EnemyMode || mode == GameModes::SlipperyMode || mode == GameModes::TrapMode;
    }
    static ModeRoute Decide(const ModeState& state);
    // "IsPlayFirstTimeClassic" and its siblings; empty for modes without a button of their own.
    static const char* FirstPlayKey(GameModes mode);
};

}  // namespace game
