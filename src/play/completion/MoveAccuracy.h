#pragma once
// Move accuracy on one-way classic and hard levels: each move is judged against the level's fixed
// solution, and points go for moves that leave it or go back along it, and for each new cell visited
// while off it. Pure rules over the solution and the cell a move ended on.

#include <string_view>
#include <vector>

#include "base/ProfileEnums.h"
#include "board/model/Cell.h"
#include "board/state/AccuracyTrack.h"

namespace game {

struct AccuracyPenalties {
    std::string_view wrongMovePercentage =
        "5,7,9";                        // points for the 1st, 2nd, ... wrong move, the last repeating
    int secondWrongMovePercentage = 3;  // points for each further new cell while off the solution
};

class MoveAccuracy {
public:
    static bool Applies(GameType type, GameModes mode, float accuracy, bool solutionEmpty,
                        bool singleSolution);
    // The points of the counter-th wrong move (from 1); entries that are not whole numbers, or 0, cost 5.
    static int WrongMovePenalty(std::string_view list, int counter);
    // Judges the move that ended on t; accuracy -1 stays -1.
    static void Score(AccuracyTrack& track, const std::vector<Cell*>& solution, const Cell* t,
                      const AccuracyPenalties& penalties);
};

}  // namespace game
