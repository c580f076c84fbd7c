#pragma once
// Where the level editor puts its cells: the spawn points of square, hexagon and triangle boards inside
// the "Maze" object, the scale that fits them, and the ring tables of circle boards. Plain arithmetic.

#include <vector>

#include "board/model/BoardTypes.h"
#include "engine/core/Math.h"

namespace game::editor {

inline constexpr float kEditorCellSize = 48.0f;
inline constexpr int kEditorMaxRings = 12;

struct CellSpawn {
    GridPos pos;
    engine::Vector2 spawn;
};

// Column by column, each column's rows in order; local to "Maze". Circle boards have none here.
std::vector<CellSpawn> CellSpawnPoints(BoardDesign design, int columns, int rows);

// The uniform scale of "Maze": the smaller of A / columns and B / rows, by design. Circle boards: 0.95
// when the column or row count asked for is exactly 12, else 1 (asked before the ring count is limited).
float MazeScale(BoardDesign design, int columns, int rows);

// Where "Maze" sits: (95, 50) on circle boards, (95, 0) on the others.
engine::Vector2 MazeAnchoredPosition(BoardDesign design);

// Cells of a ring (6, 6, 12, 24 x3, 48 x6; 96 outside 1 to 12), or mazeRows on the other designs.
int GetMazeRow(BoardDesign design, int mazeRows, int ring);
// The angle between two cells of a ring in degrees; 0 outside 1 to 12.
float GetCircleElementRotation(int ring);

}  // namespace game::editor
