#pragma once
// Writes a board as a level file, in the form the editor writes: every listed cell as eight characters,
// "1" for a standing wall and "0" for an open or absent one.

#include <string>

#include "board/model/MazeBoard.h"

namespace game {

std::string WriteLevelFile(const MazeBoard& board);
// The eight-character code of one cell.
std::string CellCode(const Cell& c);

}  // namespace game
