#include "menus/main/ModeRules.h"

namespace game {

ModeRoute ModeRules::Decide(const ModeState& state) {
    if (IsLockChecked(state.mode) && IsOtherModesLocked(state.modeUnlockLevel, state.lastUnlockClassic))
        return ModeRoute::Locked;
    // The last unlocked level is the one the player plays next; past the installed total it has no file.
    if (state.totalLevelsInMode < state.lastUnlockMode) return ModeRoute::PackMissing;
    if (!state.episodeAvailable) return ModeRoute::FirstPlay;
    if (state.firstPlayKey != 1 && state.lastUnlockMode < 2) return ModeRoute::FirstPlay;
    return ModeRoute::Episode;
}

const char* ModeRules::FirstPlayKey(GameModes mode) {
    switch (mode) {
        case GameModes::ClassicMode:
            return "IsPlayFirstTimeClassic";
        case GameModes::EnemyMode:
            return "IsPlayFirstTimeEnemy";
        case GameModes::SlipperyMode:
            return "IsPlayFirstTimeSlippery";
        case GameModes::TrapMode:
            return "IsPlayFirstTimeTrap";
        case GameModes::HardMode:
            return "IsPlayFirstTimeHard";
        default:
            return "";
    }
}

}  // namespace game
