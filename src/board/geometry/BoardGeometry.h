#pragma once
// The shape of the four board designs as plain functions: ring sizes, which sides a cell has, where its
// neighbours are, cell sizes and where each cell sits. The board and the level editor share them.

#include <optional>

#include "board/model/BoardTypes.h"

namespace game {

// Circle boards are laid out for at most this many rings.
inline constexpr int kMaxRings = 12;

// Cells of a ring on circle boards: 6, 6, 12, 24 x3, 48 x6, and 96 for any other ring number.
int CircleRingSize(int ring);
// Cells of ring curruntCircle on circle boards, mazeRows on every other design.
int GetMazeRow(BoardDesign design, int mazeRows, int curruntCircle);
// The angle between two cells of a ring in degrees; 0 past the last ring.
float CircleAngleStep(int ring);

// Whether the cell template of that design and position carries a wall piece in that slot.
bool HasWallSlot(BoardDesign design, GridPos pos, Side side);
bool HasLineSlot(BoardDesign design, GridPos pos, Side side);
// Triangle cells whose column + row is odd point down and have an upper side.
bool IsDownTriangle(GridPos pos);

// A whole column and row, for the neighbour arithmetic on the dense cell table.
struct ColumnRow {
    ColumnRow(int c, int r) : column(c), row(r) {}
    int column;
    int row;
};
// Where the neighbour on that side would be, before asking whether the board holds it.
std::optional<GridPos> NeighbourPosition(BoardDesign design, GridPos pos, Side side);
// The same for a whole position, in whole numbers.
std::optional<ColumnRow> NeighbourColumnRow(BoardDesign design, int column, int row, Side side);

struct CellMetrics {
    float cellSizeX = 48.0f;
    float cellSizeY = 48.0f;
    float columnStep = 48.0f;
    float rowStep = 48.0f;
    float BlockWeight = 1.0f;
    // The same scale along each axis; every design scales evenly, so both follow BlockWeight.
    float BlockWeightX = 1.0f;
    float BlockWeightY = 1.0f;
};
// Theme 10 and 11 draw thin triangles, which are slightly larger.
CellMetrics CellMetricsFor(BoardDesign design, int boardThemeIndex);

// The local position of cell (column, row) on square, hexagon and triangle boards.
struct LocalPoint {
    float x = 0.0f;
    float y = 0.0f;
};
LocalPoint CellLocalPosition(BoardDesign design, const CellMetrics& m, int columns, int rows, int column,
                             int row);
// The turn of a circle cell about the view axis, in degrees.
float CircleCellRotation(GridPos pos);

// Ring cells, in one place for the cell art, the swipes, the markers, the hint arrows and the keys. A ring
// is kRingWidth thick; an unturned ring cell spans from straight up clockwise by its ring's angle step,
// and CircleCellRotation turns cell (ring, position) clockwise into place, so a ring's first cell lies just
// right of straight up and its cells follow clockwise.
inline constexpr float kRingWidth = 48.0f;
inline constexpr float kRingCellStartAngle = 90.0f;
float RingInnerRadius(int ring);
float RingOuterRadius(int ring);
// The angle of a ring cell's middle, counter-clockwise from the board's right, in 0..360.
float RingCellAngle(GridPos pos);
// Where a ring cell's middle lies, from the board's centre.
LocalPoint RingCellMiddle(GridPos pos);

// The angle on the board (counter-clockwise from its right, 0..360) from the middle of cell `from` to
// the middle of cell `to`, as the cells of that design are laid out. Cells near the centre of a ring
// board are wide, so this can lie well off the side's own direction there.
float CellBearing(BoardDesign design, GridPos from, GridPos to, int boardThemeIndex = 0);
// The smaller angle between two directions, in 0..180.
float AngleBetween(float a, float b);
// A direction brought into 0..360.
float NormalisedAngle(float degrees);

}  // namespace game
