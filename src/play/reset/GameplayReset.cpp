// Leaving an attempt some other way than finishing it: the next level, a retry or a rescue.

#include "base/Constants.h"
#include "board/scene/Gameplay.h"

namespace game {

void Gameplay::NextLevelFromLevelComplete(bool fromRescue) {
    ResetCurrentLevelData(false, fromRescue);
    if (fromRescue) {
        ResetLevel(true);
    } else {
        LoadLevel();
    }
    SetGameplaySound();
}

void Gameplay::ResetCurrentLevelData(bool /*fromReplay*/, bool /*fromRescue*/) {
    Constants::isGamePause = false;
    isRescueCalled = false;
    canGamePlayInput = true;
}

void Gameplay::ResetLevel(bool /*fromRescue*/) {
    CurruntLevelStatus = LevelStatus::NotDefined;
    CurruntLevelFailedType = LevelFailedType::None;
}

void Gameplay::BonusModeTimerComplete() {}

}  // namespace game
