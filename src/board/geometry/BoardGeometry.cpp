/*
 * Answers layout questions for square, hexagon, triangle and circle boards by plain arithmetic,
 * with no state kept between calls. One half works in whole columns and rows: which sides a cell
 * has and which place lies across each. The other half turns the same places into positions and
 * angles, by a step grid for three designs and by radius and turn for rings. The halves must
 * agree, or walls would link cells that are not drawn side by side. Neighbour places are not
 * checked against the board's size.
 */
#include "board/geometry/BoardGeometry.h"

#include <cmath>
#include <cstdint>

namespace game {

namespace {

// Asked eight times a cell while a board is built: a compare and a conversion, not a call to floor.
bool IsWhole(float v) {
    constexpr float kAllWhole = 8388608.0f;  // 2^23: from here on every float is a whole number
    // The comparison is negated so that NaN, which fails it, lands here too and is refused, while
    // infinities count as whole. It also keeps values too big for int32_t away from the cast
    // below.
    if (!(std::fabs(v) < kAllWhole)) return !std::isnan(v);
    return static_cast<float>(static_cast<std::int32_t>(v)) == v;
}
bool IsOdd(int v) {
    // In C++ -3 % 2 is -1, so the test is against 0 rather than 1 to hold for negative places as
    // well.
    return (v % 2) != 0;
}

}  // namespace

int CircleRingSize(int ring) {
    if (ring == 1 || ring == 2) return 6;
    if (ring == 3) return 12;
    if (ring >= 4 && ring <= 6) return 24;
    if (ring >= 7 && ring <= 12) return 48;
    // Ring 0, negative rings and rings past 12 end here too, so CircleAngleStep and
    // CircleNeighbour check the range first.
    return 96;
}

int GetMazeRow(BoardDesign design, int mazeRows, int curruntCircle) {
    return design == BoardDesign::Circle ? CircleRingSize(curruntCircle) : mazeRows;
}

float CircleAngleStep(int ring) {
    if (ring < 1 || ring > kMaxRings) return 0.0f;
    return 360.0f / static_cast<float>(CircleRingSize(ring));
}

bool IsDownTriangle(GridPos pos) {
    // Cell (1, 1) sums to 2 and points up; (2, 1) sums to 3 and points down.
    return IsOdd(pos.column() + pos.row());
}

bool HasWallSlot(BoardDesign design, GridPos pos, Side side) {
    switch (design) {
        case BoardDesign::Square:
            return side == Side::L || side == Side::R || side == Side::U || side == Side::D;
        case BoardDesign::Hexa:
            return side != Side::U && side != Side::D;
        case BoardDesign::Triangle:
            if (side == Side::L || side == Side::R) return true;
            if (side == Side::U) return IsDownTriangle(pos);
            if (side == Side::D) return !IsDownTriangle(pos);
            return false;
        case BoardDesign::Circle: {
            const int ring = pos.column();
            // The innermost ring closes on the centre dot; only rings whose next ring doubles have two
            // outer sides.
            if (side == Side::L || side == Side::R || side == Side::LU) return true;
            if (side == Side::D) return ring >= 2;
            // These are the rings after which CircleRingSize doubles: 6 to 12, 12 to 24 and 24 to
            // 48. CircleNeighbour must name the same three, or a wall slot would face no
            // neighbour.
            if (side == Side::UR) return ring == 2 || ring == 3 || ring == 6;
            return false;
        }
    }
    return false;
}

bool HasLineSlot(BoardDesign design, GridPos pos, Side side) {
    if (design == BoardDesign::Hexa || design == BoardDesign::Triangle) return HasWallSlot(design, pos, side);
    return false;
}

namespace {

std::optional<ColumnRow> SquareNeighbour(int x, int y, Side side) {
    switch (side) {
        case Side::L:
            return ColumnRow(x - 1, y);
        case Side::R:
            return ColumnRow(x + 1, y);
        case Side::U:
            return ColumnRow(x, y + 1);
        case Side::D:
            return ColumnRow(x, y - 1);
        default:
            return std::nullopt;
    }
}

// Odd and even rows lie half a cell apart, so the slanted sides of the two reach different columns.
std::optional<ColumnRow> HexaNeighbour(int x, int y, Side side) {
    // CellLocalPosition draws even rows half a cell to the right, so an odd row's upper sides
    // reach columns x - 1 and x. From (3, 3) UR leads to (3, 4), and from there DL leads back to
    // (3, 3).
    if (IsOdd(y)) {
        switch (side) {
            case Side::RD:
                return ColumnRow(x, y - 1);
            case Side::UR:
                return ColumnRow(x, y + 1);
            case Side::R:
                return ColumnRow(x + 1, y);
            case Side::LU:
                return ColumnRow(x - 1, y + 1);
            case Side::L:
                return ColumnRow(x - 1, y);
            case Side::DL:
                return ColumnRow(x - 1, y - 1);
            default:
                return std::nullopt;
        }
    }
    switch (side) {
        case Side::DL:
            return ColumnRow(x, y - 1);
        case Side::LU:
            return ColumnRow(x, y + 1);
        case Side::R:
            return ColumnRow(x + 1, y);
        case Side::UR:
            return ColumnRow(x + 1, y + 1);
        case Side::L:
            return ColumnRow(x - 1, y);
        case Side::RD:
            return ColumnRow(x + 1, y - 1);
        default:
            return std::nullopt;
    }
}

// A triangle has a top side or a bottom side, never both, by the parity of its place.
std::optional<ColumnRow> TriangleNeighbour(int x, int y, Side side) {
    switch (side) {
        case Side::L:
            return ColumnRow(x - 1, y);
        case Side::R:
            return ColumnRow(x + 1, y);
        case Side::U:
            // The parity tests for U and D are opposites, so links pair up: (2, 1) goes up to (2,
            // 2), which goes down to (2, 1).
            if (IsOdd(x + y)) return ColumnRow(x, y + 1);
            return std::nullopt;
        case Side::D:
            if (!IsOdd(x + y)) return ColumnRow(x, y - 1);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Column x is the ring and row y the place along it; rings 3, 4 and 7 hold twice the cells of the ring
// inside them, so an outward step from the ring before splits in two.
std::optional<ColumnRow> CircleNeighbour(int x, int y, Side side) {
    if (x < 1 || x > kMaxRings) return std::nullopt;
    const int n = CircleRingSize(x);
    switch (side) {
        case Side::L:
            // A ring closes on itself: on ring 3 with 12 cells, L from place 1 gives 12 and R from
            // 12 gives 1.
            return ColumnRow(x, y == 1 ? n : y - 1);
        case Side::R:
            return ColumnRow(x, y == n ? 1 : y + 1);
        case Side::D:
            if (x == 1) return std::nullopt;
            // Two outer cells share one inner cell through integer division: (3, 5) and (3, 6)
            // both give (2, 3).
            if (x == 3 || x == 4 || x == 7) return ColumnRow(x - 1, (y + 1) / 2);
            return ColumnRow(x - 1, y);
        case Side::LU:
            // The reverse of the halving above: (2, 3) reaches (3, 5) on LU and (3, 6) on UR. From
            // ring 12 this names ring 13, so the caller still has to check that the board holds
            // the place.
            if (x == 2 || x == 3 || x == 6) return ColumnRow(x + 1, 2 * y - 1);
            return ColumnRow(x + 1, y);
        case Side::UR:
            if (x == 2 || x == 3 || x == 6) return ColumnRow(x + 1, 2 * y);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ColumnRow> NeighbourColumnRow(BoardDesign design, int x, int y, Side side) {
    switch (design) {
        case BoardDesign::Square:
            return SquareNeighbour(x, y, side);
        case BoardDesign::Hexa:
            return HexaNeighbour(x, y, side);
        case BoardDesign::Triangle:
            return TriangleNeighbour(x, y, side);
        case BoardDesign::Circle:
            return CircleNeighbour(x, y, side);
    }
    return std::nullopt;
}

std::optional<GridPos> NeighbourPosition(BoardDesign design, GridPos pos, Side side) {
    // A position with a fraction in either part has no neighbours, so (2.5, 1) gives nothing
    // instead of the neighbour of a nearby whole cell.
    if (!IsWhole(pos.x) || !IsWhole(pos.y)) return std::nullopt;
    const auto at = NeighbourColumnRow(design, pos.column(), pos.row(), side);
    if (!at) return std::nullopt;
    return Pos(at->column, at->row);
}

CellMetrics CellMetricsFor(BoardDesign design, int boardThemeIndex) {
    CellMetrics m;
    switch (design) {
        case BoardDesign::Square:
            m.cellSizeX = m.cellSizeY = 208.0f;
            m.columnStep = m.rowStep = 208.0f;
            break;
        case BoardDesign::Hexa:
            m.cellSizeX = 360.0f;
            m.cellSizeY = 416.0f;
            m.columnStep = 360.0f;
            m.rowStep = 416.0f * 3.0f / 4.0f;
            break;
        case BoardDesign::Triangle: {
            const bool thin = boardThemeIndex == 10 || boardThemeIndex == 11;
            m.cellSizeX = thin ? 212.0f : 208.0f;
            m.cellSizeY = thin ? 182.0f : 180.0f;
            m.columnStep = m.cellSizeX / 2.0f;
            m.rowStep = m.cellSizeY;
            break;
        }
        case BoardDesign::Circle:
            m.cellSizeX = m.cellSizeY = 48.0f;
            m.columnStep = m.rowStep = 96.0f;
            m.BlockWeight = 1.0f;
            return m;
    }
    m.BlockWeight = m.BlockWeightX = m.BlockWeightY = m.cellSizeX / 48.0f;
    return m;
}

LocalPoint CellLocalPosition(BoardDesign design, const CellMetrics& m, int columns, int rows, int column,
                             int row) {
    const float cols = static_cast<float>(columns);
    const float rs = static_cast<float>(rows);
    float x0 = 0.0f;
    float y0 = 0.0f;
    switch (design) {
        case BoardDesign::Square:
            // The first cell is set so that the whole board centres on the origin: three square
            // columns start at 104 - 312 = -208 and land on -208, 0 and 208.
            x0 = m.cellSizeX / 2.0f - m.cellSizeX * cols / 2.0f;
            y0 = m.cellSizeY / 2.0f - m.cellSizeY * rs / 2.0f;
            break;
        case BoardDesign::Triangle:
            x0 = m.cellSizeX / 4.0f - m.cellSizeX / 2.0f * cols / 2.0f;
            y0 = m.cellSizeY / 2.0f - m.cellSizeY * rs / 2.0f;
            break;
        case BoardDesign::Hexa: {
            const float v = m.cellSizeY * 3.0f / 4.0f;
            // A quarter cell, not half, because the shifted even rows widen the board by half a
            // cell: with two columns, odd rows sit at -270 and 90, even rows at -90 and 270.
            x0 = m.cellSizeX / 4.0f - m.cellSizeX * cols / 2.0f;
            y0 = v / 2.0f - v * rs / 2.0f;
            break;
        }
        case BoardDesign::Circle:
            return {};
    }
    LocalPoint p;
    p.x = x0 + static_cast<float>(column - 1) * m.columnStep;
    if (design == BoardDesign::Hexa && !IsOdd(row)) p.x += m.cellSizeX / 2.0f;
    p.y = y0 + static_cast<float>(row - 1) * m.rowStep;
    return p;
}

float CircleCellRotation(GridPos pos) {
    return 360.0f - static_cast<float>(pos.row() - 1) * CircleAngleStep(pos.column());
}

float RingInnerRadius(int ring) {
    return kRingWidth * static_cast<float>(ring - 1);
}

float RingOuterRadius(int ring) {
    return kRingWidth * static_cast<float>(ring);
}

float RingCellAngle(GridPos pos) {
    // Half a step back from straight up is the middle of the unturned cell. On ring 1 that is 60;
    // place 2 adds a turn of 300 and comes out at 0, pointing right.
    const float middleUnturned = kRingCellStartAngle - CircleAngleStep(pos.column()) / 2.0f;
    return NormalisedAngle(middleUnturned + CircleCellRotation(pos));
}

LocalPoint RingCellMiddle(GridPos pos) {
    const float radius = (RingInnerRadius(pos.column()) + RingOuterRadius(pos.column())) / 2.0f;
    const double rad = static_cast<double>(RingCellAngle(pos)) * 3.14159265358979323846 / 180.0;
    return {radius * static_cast<float>(std::cos(rad)), radius * static_cast<float>(std::sin(rad))};
}

float CellBearing(BoardDesign design, GridPos from, GridPos to, int boardThemeIndex) {
    LocalPoint a;
    LocalPoint b;
    if (design == BoardDesign::Circle) {
        a = RingCellMiddle(from);
        b = RingCellMiddle(to);
    } else {
        // The board's size only moves its first cell; the step between two cells does not depend on it.
        const CellMetrics m = CellMetricsFor(design, boardThemeIndex);
        a = CellLocalPosition(design, m, 1, 1, from.column(), from.row());
        b = CellLocalPosition(design, m, 1, 1, to.column(), to.row());
    }
    const double degrees = std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x)) *
                           180.0 / 3.14159265358979323846;
    return NormalisedAngle(static_cast<float>(degrees));
}

float NormalisedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float; this brings it to 0, so
    // the result stays below 360.
    return a >= 360.0f ? a - 360.0f : a;
}

float AngleBetween(float a, float b) {
    // The difference may run the long way round: 350 and 10 differ by 340, which is returned as
    // 20.
    const float d = NormalisedAngle(a - b);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace game
