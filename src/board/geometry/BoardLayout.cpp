/*
 * Works out how large to draw a board and where its middle goes, for portrait and landscape, from
 * the grid's size and the screen's. ComputeScreenAreas turns the screen rectangle into canvas
 * units and RawExtents measures the grid. AddMargins then adjusts that span in place, and
 * FitScales divides the areas by it. DrawnReach and FreeAreaFor describe the same board and screen
 * as distances from the middle, which KeepInside uses to trim a scale and position already chosen.
 * Nothing is stored between calls, so results depend only on the arguments.
 */
#include "board/geometry/BoardLayout.h"

#include <algorithm>
#include <cmath>

#include "board/model/MazeBoard.h"

namespace game {

// The two ratios are blended as logarithms, so doubling one and halving the other cancel out:
// ratios 2 and 0.5 at match 0.5 give logs 1 and -1, hence a factor of 1. Match 0 follows the width
// alone and match 1 the height alone. Every size must be above zero for the logarithms to be
// finite.
float CanvasScale(float w, float h, float refW, float refH, float match) {
    const float logW = std::log2(w / refW);
    const float logH = std::log2(h / refH);
    return std::exp2((1.0f - match) * logW + match * logH);
}

ScreenAreas ComputeScreenAreas(float rectWidth, float rectHeight, float refW, float refH, bool extraTall) {
    // The sides are sorted first, so a device held either way round yields the same four numbers.
    const bool tall = rectHeight > rectWidth;
    const float pw = tall ? rectWidth : rectHeight;
    const float ph = tall ? rectHeight : rectWidth;
    const float lw = ph;
    const float lh = pw;
    // Match 1 pins the portrait height to the reference, match 0 pins the width. A 1080 x 2400
    // screen against 1080 x 1920 gives scale 1.25 and an area of 864 x 1920; as extraTall it gives
    // scale 1 and 1080 x 2400.
    const float portraitScale = CanvasScale(pw, ph, refW, refH, extraTall ? 0.0f : 1.0f);
    const float landscapeScale = CanvasScale(lw, lh, refW, refH, extraTall ? 0.77f : 0.7f);
    ScreenAreas areas;
    areas.Wp = pw / portraitScale;
    areas.Hp = ph / portraitScale;
    areas.Wl = lw / landscapeScale;
    areas.Hl = lh / landscapeScale;
    return areas;
}

BoardExtents RawExtents(BoardDesign design, const CellMetrics& m, int columns, int rows) {
    const float c = static_cast<float>(columns);
    const float r = static_cast<float>(rows);
    float width = 0;
    float height = 0;
    switch (design) {
        case BoardDesign::Square:
            width = m.cellSizeX * c;
            height = m.cellSizeY * r;
            break;
        case BoardDesign::Hexa:
            width = m.cellSizeX / 2.0f + m.cellSizeX * c;
            // Rows interlock, so each adds three quarters of a cell. The last row's remaining
            // quarter is not counted here, while DrawnReach does include it.
            height = m.cellSizeY * 3.0f / 4.0f * r;
            break;
        case BoardDesign::Triangle:
            // Neighbouring triangles overlap by half a width, so five columns of 100-unit cells
            // span 50 + 250 = 300.
            width = m.cellSizeX / 2.0f + m.cellSizeX / 2.0f * c;
            height = m.cellSizeY * r;
            break;
        case BoardDesign::Circle:
            width = height = c * 96.0f;
            break;
    }
    return {width, height, height, width};
}

// Compares the board's aspect with the portrait area's and fills the axis that falls short. With
// an area of 1080 x 1600 and 5 x 10 square cells of 100, the matching width is 1080 * 1000 / 1600
// = 675, so 175 units are spare and one whole column is added. The row figure is then negative and
// clamps to 0; with positive sizes at most one axis grows.
std::pair<int, int> FillGrowth(BoardDesign design, const CellMetrics& m, int columns, int rows,
                               const ScreenAreas& areas) {
    if (design == BoardDesign::Circle) return {0, 0};
    const BoardExtents e = RawExtents(design, m, columns, rows);
    const float hp = areas.HpBoard();
    const float columnStep = design == BoardDesign::Triangle ? m.cellSizeX / 2.0f : m.cellSizeX;
    const float rowStep = design == BoardDesign::Hexa ? m.cellSizeY * 3.0f / 4.0f : m.cellSizeY;
    const auto extraColumns =
        static_cast<int>(std::trunc((areas.Wp * e.totalMazeHeight / hp - e.totalMazeWidth) / columnStep));
    const auto extraRows =
        static_cast<int>(std::trunc((hp * e.totalMazeWidth / areas.Wp - e.totalMazeHeight) / rowStep));
    return {std::max(0, extraColumns), std::max(0, extraRows)};
}

// Changes the extents in place, so a second call would add the margins again. It expects the
// output of RawExtents, whose landscape width comes from the rows.
void AddMargins(BoardExtents& e, BoardDesign design, const CellMetrics& m, bool creator) {
    switch (design) {
        case BoardDesign::Square:
            e.totalMazeWidth += 0.3f * m.cellSizeX;
            e.totalMazeHeight += 0.5f * m.cellSizeY;
            e.totalMazeHeightL -= 0.2f * m.cellSizeX;
            break;
        case BoardDesign::Hexa:
            e.totalMazeHeight += 0.5f * m.cellSizeY;
            e.totalMazeWidthL += 0.5f * m.cellSizeY;
            e.totalMazeWidth -= 0.2f * m.cellSizeX;
            e.totalMazeHeightL -= 0.7f * m.cellSizeX;
            break;
        case BoardDesign::Triangle:
            e.totalMazeWidth += 0.5f * m.cellSizeX;
            e.totalMazeHeight += 0.5f * m.cellSizeY;
            e.totalMazeWidthL += 0.5f * m.cellSizeY;
            break;
        case BoardDesign::Circle:
            e.totalMazeWidth += 0.5f * m.cellSizeX;
            e.totalMazeHeight += 1.25f * m.cellSizeY;
            e.totalMazeHeightL += m.cellSizeX;
            e.totalMazeWidthL += 0.25f * m.cellSizeY;
            return;  // circle boards are turned in the creator build too
    }
    // The creator build does not turn the board in landscape.
    if (creator) std::swap(e.totalMazeWidthL, e.totalMazeHeightL);
}

BoardScales FitScales(BoardDesign design, const BoardExtents& e, const ScreenAreas& areas, int rows,
                      bool multiplayer, bool creator) {
    const bool circle = design == BoardDesign::Circle;
    const float f = (multiplayer && !circle) ? 0.95f : 1.0f;
    BoardScales s;
    // The tighter axis decides, and f lowers only the height ratio, so a board limited by its
    // width keeps its size in multiplayer. For an area of 1080 x 1600 and a span of 530 x 1050,
    // the ratios are about 2.04 and 1.52, giving 1.52 * 0.98, about 1.49.
    s.portrait = std::min(areas.Wp / e.totalMazeWidth, areas.HpBoard() / e.totalMazeHeight * f) * 0.98f;
    if (design == BoardDesign::Hexa && rows % 2 == 0) s.portrait *= 0.96f;
    const float across = (areas.Wl - 380.0f) / e.totalMazeWidthL;
    if (circle) {
        s.landscape = std::min(across, areas.Hl / e.totalMazeHeightL) * 0.98f;
        if (creator) s.landscape *= 0.92f;
    } else {
        s.landscape = std::min(across, (areas.Hl - 200.0f) / e.totalMazeHeightL) * 0.98f;
        if (creator) s.landscape *= 1.25f;
    }
    return s;
}

BoardPositions BoardPositionsFor(BoardDesign design, int columns, bool creator) {
    BoardPositions p;
    switch (design) {
        case BoardDesign::Square:
            p.portrait = {0, 94};
            p.landscape = {0, 70};
            break;
        case BoardDesign::Hexa:
            p.portrait = {0, 80};
            p.landscape = {0, 82};
            break;
        case BoardDesign::Triangle:
            p.portrait = {0, 80};
            p.landscape = {0, columns % 2 != 0 ? 82.0f : 70.0f};
            break;
        case BoardDesign::Circle:
            p.portrait = {0, 120};
            p.landscape = {0, 0};
            break;
    }
    // Runs after the switch because it replaces the landscape position of every design; portrait
    // is left as chosen.
    if (creator) p.landscape = design == BoardDesign::Circle ? LocalPoint{0, 35} : LocalPoint{0, 0};
    return p;
}

BoardReach DrawnReach(BoardDesign design, const CellMetrics& m, int columns, int rows, float shift) {
    const float c = static_cast<float>(columns);
    const float r = static_cast<float>(rows);
    BoardReach reach;
    // The wall bars stand on the cells' edges, so half of each reaches past the outermost cells; the
    // thickest template wall is 22 units.
    const float wall = 11.0f;
    switch (design) {
        case BoardDesign::Square:
            reach = {m.cellSizeX * c / 2.0f, m.cellSizeY * r / 2.0f};
            break;
        case BoardDesign::Hexa:
            // Rows alternate by half a cell, and the points of the first and last rows stand out a
            // quarter of a cell beyond the row step.
            reach = {m.cellSizeX * c / 2.0f + m.cellSizeX / 4.0f,
                     (m.rowStep * (r - 1.0f) + m.cellSizeY) / 2.0f};
            break;
        case BoardDesign::Triangle:
            // Half of the (c + 1) / 2 cell widths that overlapping triangles span.
            reach = {m.cellSizeX / 4.0f * (c + 1.0f), m.cellSizeY * r / 2.0f};
            break;
        case BoardDesign::Circle:
            reach = {48.0f * c, 48.0f * c};
            break;
    }
    // The reach is symmetric about the middle, so a shift either way must widen it by its full
    // size; a shift of -25 adds 25.
    return {reach.x + wall + std::fabs(shift), reach.y + wall};
}

// Unequal reserves move the free area off centre: a width of 1080 with 40 kept on the left and 60
// on the right leaves -500 to 480.
FreeArea FreeAreaFor(float areaWidth, float areaHeight, const BoardReserve& reserve) {
    return {-areaWidth / 2.0f + reserve.left, areaWidth / 2.0f - reserve.right,
            -areaHeight / 2.0f + reserve.bottom, areaHeight / 2.0f - reserve.top};
}

void KeepInside(float& scale, LocalPoint& position, BoardReach reach, bool turned, const FreeArea& free,
                LocalPoint rootOffset) {
    const float rx = turned ? reach.y : reach.x;
    const float ry = turned ? reach.x : reach.y;
    const float width = free.right - free.left;
    const float height = free.top - free.bottom;
    // With no room or no reach there is nothing sensible to divide by, so scale and position stay
    // as they came in.
    if (rx <= 0 || ry <= 0 || width <= 0 || height <= 0) return;
    // The scale must settle before the position, since the clamps below use the reduced reach. A
    // free width of 980 and a reach of 350 cap the scale at 1.4.
    scale = std::min({scale, width / (2.0f * rx), height / (2.0f * ry)});
    // The middle moves only as far as the nearer edge asks; a board that fits stays where it was put.
    const auto clampAxis = [](float at, float reachOnScreen, float low, float high) {
        // The inner max keeps the upper bound from dropping below the lower one through rounding
        // when the board exactly fills the axis; std::clamp requires ordered bounds.
        return std::clamp(at, low + reachOnScreen, std::max(low + reachOnScreen, high - reachOnScreen));
    };
    // The free area is measured from the area's middle, so the root's offset is added for the
    // clamp and taken off again. At scale 1, a reach of 350 in -500 to 480 allows -150 to 130, so
    // a middle at 200 moves to 130.
    position.x = clampAxis(position.x + rootOffset.x, rx * scale, free.left, free.right) - rootOffset.x;
    position.y = clampAxis(position.y + rootOffset.y, ry * scale, free.bottom, free.top) - rootOffset.y;
}

float RecentringShift(const MazeBoard& board, const CellMetrics& m) {
    const BoardDesign design = board.LevelBoardDesign;
    if (design == BoardDesign::Circle || board.mazeColumns < 1 || board.mazeRows < 1) return 0;
    const auto masked = [&](int column, int row) {
        const Cell* c = board.Find(column, row);
        // A position without a cell does not count as masked, so it prevents its column from being
        // treated as a hole.
        return c != nullptr && c->IsMasked();
    };
    bool right = true;
    bool left = true;
    for (int row = 1; row <= board.mazeRows; ++row) {
        const bool even = row % 2 == 0;
        // Hexagon rows alternate: only even rows reach furthest right, only odd rows furthest left.
        if (design != BoardDesign::Hexa || even) right = right && masked(board.mazeColumns, row);
        if (design != BoardDesign::Hexa || !even) left = left && masked(1, row);
    }
    // A single hexagon row has no even row to test, so right would still be true without any cell
    // having been checked.
    if (design == BoardDesign::Hexa && board.mazeRows < 2) right = false;
    // Losing an edge column moves the visible middle by half of what that column added: half a
    // cell for squares, a quarter where the edge stands out by only half a cell.
    const float amount = design == BoardDesign::Square ? 0.5f * m.cellSizeX : 0.25f * m.cellSizeX;
    return (right ? amount : 0.0f) - (left ? amount : 0.0f);
}

}  // namespace game
