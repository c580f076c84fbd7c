#pragma once
// The level editor's board model built for a design and counts: a fresh board, or the board laid out
// again for new counts keeping every cell that still fits with its walls, mask, ice and placements.
// Placements that name a cell the new board lacks are dropped, so nothing ever points at a lost cell.

#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"

namespace game::editor {

// The largest square, hexagon and triangle boards the editor lays out.
inline constexpr int kEditorMaxCount = 100;

struct EditorLayout {
    MazeBoard board;
    std::vector<Cell*> newCells;  // cells the previous board did not have, in creation order
};

// Fresh: every wall standing; the masks and teleporters go, the starts and the end are unset; enemies,
// cannons and coins stay where their cells still exist. Rings above 12 become 12; fewer than 1 give an
// empty board. Update (keep): the kept cells keep everything, new cells come with every wall standing,
// and every wall that faces no neighbour is closed.
EditorLayout LayOutBoard(const MazeBoard& previous, BoardDesign design, int columns, int rows, bool keep,
                         engine::RandomSource& random);

// Closes every wall of the cell that faces no neighbour.
void EnableWallOnEnds(Cell& cell);

}  // namespace game::editor
