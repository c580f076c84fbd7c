// The free hint of a player's first levels: when the token has rested for five seconds after a move,
// the way ahead is shown once, arrows only and without spending a power. Every move stops the wait and
// its end starts it again, so only a player who stands still sees it.

#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using gameplay_steps::CurrentMode;

constexpr float kRestBeforeHint = 5.0f;

bool InitialHintWanted(GameModes mode) {
    switch (mode) {
        case GameModes::ClassicMode:
        case GameModes::EnemyMode:
        case GameModes::SlipperyMode:
        case GameModes::TrapMode:
        case GameModes::HardMode: {
            UserProfile* profile = UserProfile::Instance();
            return profile != nullptr && profile->GetLastUnlockLevel(mode) < 4;
        }
        case GameModes::MultiplayerMode:
        case GameModes::MultiplayerMode2:
        case GameModes::MultiplayerModeAI:
            return false;
        default:
            return true;
    }
}

}  // namespace

engine::Routine Gameplay::checkForInitialLevelHint() {
    if (hints.showenInitialHint) co_return;
    if (!InitialHintWanted(CurrentMode())) {
        hints.showenInitialHint = true;
        co_return;
    }
    co_await engine::WaitForSeconds{kRestBeforeHint};
    if (hints.showenInitialHint) co_return;
    // An attempt that has ended or is being ended by a hit has no way ahead to show.
    if (hazards.hitInProgress || outcome.isLevelCompleted ||
        outcome.CurruntLevelStatus != LevelStatus::NotDefined)
        co_return;
    hints.showenInitialHint = true;
    StartCoroutine(HintPowerMaze(false, false, true, false));
}

void Gameplay::RestartInitialLevelHint() {
    if (hints.showenInitialHint) return;
    StopCoroutine(kInitialLevelHint);
    StartCoroutine(kInitialLevelHint, checkForInitialLevelHint());
}

}  // namespace game
