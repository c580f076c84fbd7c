#pragma once
// The choices of the editor's walking enemies, without a scene: the way an enemy first faces and the
// cell it steps to next.

#include <unordered_map>
#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"

namespace game::editor {

using CellDictionary = std::unordered_map<GridPos, Cell*, GridPosHash>;

// The directions an enemy may have come from before its first step, per design.
const std::vector<Direction>& EnemyFirstDirections(BoardDesign design);

// The enemy's next cell from c: a random joined neighbour inside `available` (the whole board when it
// is null) other than the cell behind it; at a dead end the cell behind when it is open and inside; none when
// it cannot move.
Cell* NextEnemyCell(const MazeBoard& board, const Cell& c, const CellDictionary* available,
                    Direction previous, engine::RandomSource& random);

}  // namespace game::editor
