#pragma once
// The stretch of the solution a hint shows and walks: the cells an ice slide passes put back between the
// solver's steps, the length rule (a minimum of moves, then on to the next place the player must choose),
// and loops cut out. Plain functions over the board's model.

#include <functional>
#include <vector>

#include "board/model/MazeBoard.h"

namespace game::hint_path {

using CellTest = std::function<bool(const Cell&)>;

// Between two consecutive cells that are not neighbours (a slide over ice), inserts the cells a straight
// walk from the first towards the second meets before it. A teleporter gate's jump is left as it is.
void FillSlideGaps(std::vector<Cell*>& path, const CellTest& isTeleporterGate);

// Keeps the token's cell and `minMoves` moves, then runs on while each next cell is a corridor cell
// (`isCorridor`) or an ice cell the slide goes on through; a path shorter than that stays whole.
void ApplyLengthRule(std::vector<Cell*>& path, int minMoves, const CellTest& isCorridor);

// While a cell occurs twice, drops everything from its first occurrence up to its last.
void CutLoops(std::vector<Cell*>& path);

}  // namespace game::hint_path
