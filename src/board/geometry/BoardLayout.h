#pragma once
// Fitting a board to the screen: the canvas scale per orientation, the board's extents with margins, how
// far a Fill level grows to the screen's aspect, and the board's scale and position in portrait and in
// landscape. Plain arithmetic, shared by the board and the editor.

#include <utility>

#include "board/geometry/BoardGeometry.h"

namespace game {

// The canvas scaler's factor for a screen area of w x h against the reference resolution.
float CanvasScale(float w, float h, float refW, float refH, float match);

// The board area in canvas units, for each orientation.
struct ScreenAreas {
    float Wp = 0, Hp = 0;                          // portrait
    float Wl = 0, Hl = 0;                          // landscape
    float HpBoard() const { return Hp - 320.0f; }  // what the HUD leaves of the portrait height
};
ScreenAreas ComputeScreenAreas(float rectWidth, float rectHeight, float refW, float refH, bool extraTall);

struct BoardExtents {
    float totalMazeWidth = 0, totalMazeHeight = 0;
    float totalMazeWidthL = 0, totalMazeHeightL = 0;
};
// The board's span before margins; the landscape pair is the portrait pair turned.
BoardExtents RawExtents(BoardDesign design, const CellMetrics& m, int columns, int rows);
// Whole columns and rows a Fill level gains to match the portrait area (0 when it would shrink).
std::pair<int, int> FillGrowth(BoardDesign design, const CellMetrics& m, int columns, int rows,
                               const ScreenAreas& areas);
void AddMargins(BoardExtents& extents, BoardDesign design, const CellMetrics& m, bool creator);

struct BoardScales {
    float portrait = 1;
    float landscape = 1;
};
BoardScales FitScales(BoardDesign design, const BoardExtents& extents, const ScreenAreas& areas, int rows,
                      bool multiplayer, bool creator);

struct BoardPositions {
    LocalPoint portrait;
    LocalPoint landscape;
};
BoardPositions BoardPositionsFor(BoardDesign design, int columns, bool creator);

// How far to move the cells along x when an edge column is fully masked, so the visible part stays centred:
// right when the last column is a hole, left when the first is, both cancelling out. Circle boards never
// move.
class MazeBoard;
float RecentringShift(const MazeBoard& board, const CellMetrics& m);

}  // namespace game
