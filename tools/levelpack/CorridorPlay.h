#pragma once
// Plays a level the way the token moves: one swipe runs down its corridor, turns with it, slides straight
// over ice crossings, passes teleporters and stops at a junction, a dead end or the end. The checks use it
// to make sure the solver's way can be played swipe by swipe.

#include <string>
#include <vector>

#include "board/model/MazeBoard.h"

namespace levelpack {

struct Move {
    std::vector<game::Cell*> cells;  // every cell entered, in order; the starting cell is not among them
    bool loops = false;              // the swipe came back to a cell it had entered: it would never stop
};

Move PlaySwipe(const game::MazeBoard& board, game::Cell& from, game::Direction direction);

struct PlayResult {
    std::vector<game::Cell*> rests;  // the start and every cell a swipe ended on
    std::vector<game::Direction> swipes;
    std::string problem;  // empty when the end was reached
};

// Swipes from the start toward the next cell of the way, each time from where the token came to rest;
// every swipe must end further along the way.
PlayResult PlayAlongWay(const game::MazeBoard& board, const std::vector<game::Cell*>& way);

}  // namespace levelpack
