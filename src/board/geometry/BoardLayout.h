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

// How far the drawn board reaches from its middle, walls included, in board units and before any turn.
struct BoardReach {
    float x = 0;
    float y = 0;
};
// `shift` is the sideways move of a recentred board (RecentringShift), which widens its reach.
BoardReach DrawnReach(BoardDesign design, const CellMetrics& m, int columns, int rows, float shift);

// Bands along the edges of the screen area that the board leaves to the HUD, the safe-area insets and a
// margin, in canvas units from each edge.
struct BoardReserve {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
};

// The board's place for one orientation: the rest of the screen area, relative to its middle.
struct FreeArea {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};
FreeArea FreeAreaFor(float areaWidth, float areaHeight, const BoardReserve& reserve);

// The board is drawn at `scale` with its middle at `position`, which sits at `rootOffset` from the area's
// middle; shrinks the scale and moves the position just as far as it takes for the whole board to lie in
// `free`. `turned` boards are shown a quarter turn round, so their reach swaps axes.
void KeepInside(float& scale, LocalPoint& position, BoardReach reach, bool turned, const FreeArea& free,
                LocalPoint rootOffset);

// How far to move the cells along x when an edge column is fully masked, so the visible part stays centred:
// right when the last column is a hole, left when the first is, both cancelling out. Circle boards never
// move.
class MazeBoard;
float RecentringShift(const MazeBoard& board, const CellMetrics& m);

}  // namespace game
