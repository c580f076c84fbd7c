#pragma once
// The board rules of enemies and cannons that need no scene: an enemy's walking area and each step's
// choice, and where a cannon's shot stops.

#include <vector>

#include "board/geometry/BoardQueries.h"
#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"

namespace game {

// Brings any place on a ring of n cells into 1..n, however far below 1 or above n it lies.
int WrapRingPlace(int place, int n);

// False when all four limits are unbounded: such an enemy may walk the whole board.
bool HasEnemyArea(const Enemy& e);
// Enemy limits as a file may give them, brought onto a board whose columns or rows number span: -1
// stays unbounded, anything else lands in 0..span.
int ClampEnemyLimit(long long limit, int span);
// How far an enemy's up and down limits can reach on the board: its rows, or the widest ring's places.
int EnemyRowSpan(const MazeBoard& board);
// The cells of the enemy's rectangle around its current cell, each once; empty when it has no area.
std::vector<Cell*> GetEnemyArea(const MazeBoard& board, const Enemy& e);

// The neighbour opposite the enemy's last step; none before its first step.
Cell* CellBehind(const MazeBoard& board, const Cell& c, Direction dir);
// The enemy's next cell: a random open neighbour inside its area other than the one behind it; at a
// dead end the cell behind, when that is open and inside the area; none when it must wait.
Cell* ChooseEnemyStep(const MazeBoard& board, const Enemy& e, engine::RandomSource& random);

// The side a cannon fires towards, away from the wall it sits on; false for directions that never fire.
bool CannonTravelSide(TrapDirection dir, Side& side);
// The cell whose closed wall on the travel side stops the shot: the cannon's own cell when that wall is
// closed. None when the cannon never fires.
Cell* CannonTargetCell(const MazeBoard& board, const Trap& trap, Side& side);

}  // namespace game
