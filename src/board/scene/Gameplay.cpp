#include "board/scene/Gameplay.h"

#include "frame/sound/UIAudioController.h"
#include "profile/UserProfile.h"

namespace game {

void Gameplay::DestroyHelp(bool /*fromback*/) {
    isHelpAvailable = false;
    HelpNumber = 0;
}

void Gameplay::SetGameplaySound() {
    const UserProfile* profile = UserProfile::Instance();
    const GameModes mode = profile ? profile->gameMode : GameModes::ClassicMode;
    int track = 0;
    if (mode == GameModes::MultiplayerMode) {
        track = 5;
    } else if (isBonusLevel) {
        track = 4;
    } else if (mode == GameModes::EnemyMode) {
        track = 1;
    } else if (mode == GameModes::SlipperyMode) {
        track = 2;
    } else if (mode == GameModes::TrapMode) {
        track = 3;
    }
    UIAudioController::Instance().EnableBGSoundForGamePlay(track);
}

}  // namespace game
