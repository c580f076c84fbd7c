#pragma once
// One swipe's path: from the first step the token keeps going while the corridor ahead is unambiguous
// and stops at a junction, a dead end or the end cell. Ice carries it straight through junctions, a
// teleporter cell sends it to its partner, and on triangle boards it runs past one-cell side pockets.
// Also the corridor and teleporter questions the hint, the markers and the opponent ask.
//
// The following is a loop, not a call per cell, and it never enters a cell twice in one move: a corridor
// closing into a ring, or teleporters feeding each other, ends the move instead of running forever.

#include <functional>
#include <vector>

#include "board/model/MazeBoard.h"

namespace game {

class CorridorFollower {
public:
    // Bonus coins live on the screen: whether a cell still holds one, and collecting it when a teleport
    // lands the player's token on it. Either may be empty (no bonus coins).
    struct CoinHooks {
        std::function<bool(const Cell&)> HaveBonusCoinInCell;
        std::function<void(Cell&)> CheckForCoin;
    };

    explicit CorridorFollower(const MazeBoard& board, CoinHooks coins = {});

    // Appends the cells of a move in `MoveDirection` from `position` to `path` and leaves `position` on
    // the cell where the move ends. NotDefined adds nothing.
    void GetMovePath(Direction MoveDirection, GridPos& position, std::vector<Cell*>& path,
                     bool opponent) const;

    // The same from a follower of one direction; `isfirstIteration` lets a bonus level leave its end cell.
    void Follow(Direction direction, GridPos& position, std::vector<Cell*>& path, bool opponent,
                bool isfirstIteration) const;

    // More than one open way, the end cell, a bonus coin or a teleporter: not a dead-end pocket.
    bool havePathAhead(const Cell* nc) const;
    // Fewer than three open ways (pockets not counted on triangle boards): the corridor goes on.
    bool IsSinglePath(const Cell& checkingCell) const;
    bool isTeleporterGate(const Cell& c) const;
    // The other end of the last pair that names the cell; none when no pair does.
    Cell* TeleportMatch(const Cell& c) const { return board_.TeleportMatch(c); }

private:
    const MazeBoard& board_;
    CoinHooks coins_;
};

// The cell a follower of that direction steps into from `cell` (grid arithmetic, or the ring links on
// circle boards); none where the board has no such cell.
Cell* NextCellOf(const MazeBoard& board, const Cell& cell, Direction d);

}  // namespace game
