// The board and stack questions both countdowns ask.

#include "board/scene/Gameplay.h"
#include "hud/countdown/Countdown.h"

namespace game {

std::string CountdownTopScreen() {
    const StackManager* stack = StackManager::Instance();
    return stack ? stack->PeekScreenName() : std::string();
}

bool CountdownBoardRunning() {
    const Gameplay* board = Gameplay::Instance();
    return board && !board->isLevelCompleted && CountdownTopScreen() == "Gameplay";
}

}  // namespace game
