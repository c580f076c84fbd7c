#pragma once
// An enemy's walking area cut down to what it can reach: the one enemy rule that asks the solver.

#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"

namespace game {

// Drops every area cell the enemy's cell cannot reach through the area. The board's last-solve flag
// is kept, so the solution the load made for move accuracy is never touched.
void PruneEnemyArea(MazeBoard& board, Cell& from, std::vector<Cell*>& area, engine::RandomSource& random);

}  // namespace game
