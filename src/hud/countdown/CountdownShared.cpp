// The board and stack questions both countdowns ask.

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "hud/GamePlayUI.h"
#include "hud/countdown/Countdown.h"

namespace game {

// Gives an empty name when there is no stack.
std::string CountdownTopScreen() {
    const StackManager* stack = StackManager::Instance();
    return stack ? stack->PeekScreenName() : std::string();
}

// True only while an unfinished board is the top screen, so a popup over the board counts as not
// running.
bool CountdownBoardRunning() {
    const Gameplay* board = Gameplay::Instance();
    return board && !board->outcome.isLevelCompleted && CountdownTopScreen() == screen_names::kGameplay;
}

// Holds on the pause flag or on open help. A missing board is no hold by itself; callers check for
// that separately.
bool CountdownTickHeld() {
    const Gameplay* board = Gameplay::Instance();
    return Constants::isGamePause || (board && board->hints.isHelpAvailable);
}

void CountdownTickSound(bool shortOfTime) {
    GamePlayUI* ui = GamePlayUI::Instance();
    if (!ui) return;
    if (shortOfTime) {
        ui->PlayTimerTikSound();
    } else {
        ui->PauseTimerTikSound();
    }
}

// Does nothing when the display is already gone.
void CountdownTimeUp() {
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->OnTimeCompletes();
}

}  // namespace game
