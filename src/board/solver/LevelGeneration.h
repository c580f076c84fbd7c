#pragma once
// A whole level made by the generator: every cell carved as one region, the start in the first cell and the
// end at the cell farthest from it. The tools make packaged levels with it.

#include <cstdint>

#include "board/model/MazeBoard.h"
#include "engine/core/Result.h"

namespace game {

// Refuses the sizes whose board cannot hold a start and a separate end that a way joins.
engine::Status CheckGeneratedSize(BoardDesign design, int columns, int rows);

// Rows are ignored on circle boards, where columns are rings. Fails for the sizes above.
engine::Result<MazeBoard> GenerateFullLevel(BoardDesign design, int columns, int rows, std::uint32_t seed);

// Cells reachable from the start through open passages and teleporters, by steps, farthest last.
std::vector<Cell*> CellsByDistance(const MazeBoard& board, const Cell& start);

}  // namespace game
