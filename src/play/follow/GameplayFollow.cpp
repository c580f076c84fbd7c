// The board's corridor questions, answered by the follower over the board's model and its coins.

#include "board/scene/Gameplay.h"
#include "play/follow/CorridorFollower.h"

namespace game {

// The hooks capture this and the follower refers to the board, so it is built afresh for each
// question and should not be kept longer than the Gameplay object.
CorridorFollower Gameplay::Follower() {
    CorridorFollower::CoinHooks coins;
    coins.HaveBonusCoinInCell = [this](const Cell& c) { return HaveBonusCoinInCell(c); };
    coins.CheckForCoin = [this](Cell& c) { CheckForCoin(c); };
    return CorridorFollower(board, std::move(coins));
}

void Gameplay::GetMovePath(Direction MoveDirection, bool opponent) {
    // A reference, so the follower moves the stored position itself: after the call it names the
    // cell where the move ends.
    GridPos& position = opponent ? board.currentSelectedOpponentPos : board.currentSelectedPos;
    Follower().GetMovePath(MoveDirection, position,
                           opponent ? this->opponent.MovePathOpponent : move.MovePath, opponent);
}

bool Gameplay::havePathAhead(const Cell* nc) {
    return Follower().havePathAhead(nc);
}

bool Gameplay::IsSinglePath(const Cell& checkingCell) {
    return Follower().IsSinglePath(checkingCell);
}

bool Gameplay::isTeleporterGate(const Cell& c) const {
    // Gates need no coins, so a follower without hooks will do; Follower() is not const and cannot
    // be called from here.
    return CorridorFollower(board).isTeleporterGate(c);
}

Cell* Gameplay::TeleportMatch(const Cell& c) const {
    return board.TeleportMatch(c);
}

}  // namespace game
