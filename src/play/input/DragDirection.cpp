#include "play/input/DragDirection.h"

#include <algorithm>
#include <cmath>

#include "board/geometry/BoardGeometry.h"

namespace game {

namespace {

constexpr float kSectorDegrees = 22.5f;
constexpr float kDegreesPerRadian = 57.29578f;

struct Candidate {
    Direction direction;
    // Ranges in degrees, lower bound first; a sector belongs to the candidate when it lies inside one.
    float ranges[2][2];
    int rangeCount;
};

constexpr Candidate kSquare[] = {
    {Direction::Up, {{45, 135}}, 1},
    {Direction::Right, {{315, 360}, {0, 45}}, 2},
    {Direction::Down, {{225, 315}}, 1},
    {Direction::Left, {{135, 225}}, 1},
};
constexpr Candidate kHexa[] = {
    {Direction::UpRight, {{22.5f, 90}}, 1},       {Direction::RightDown, {{270, 337.5f}}, 1},
    {Direction::DownLeft, {{202.5f, 270}}, 1},    {Direction::LeftUp, {{90, 157.5f}}, 1},
    {Direction::Right, {{315, 360}, {0, 45}}, 2}, {Direction::Left, {{135, 225}}, 1},
};
constexpr Candidate kTriangleOdd[] = {
    {Direction::Right, {{270, 360}, {0, 45}}, 2},
    {Direction::Left, {{135, 270}}, 1},
    {Direction::Up, {{22.5f, 157.5f}}, 1},
};
constexpr Candidate kTriangleEven[] = {
    {Direction::Right, {{315, 360}, {0, 90}}, 2},
    {Direction::Left, {{90, 225}}, 1},
    {Direction::Down, {{202.5f, 337.5f}}, 1},
};

// In the frame of a ring cell: 0 along the ring clockwise (its right), 90 outward, 180 along the ring
// counter-clockwise, 270 inward.
constexpr float kRingFrameOutward = 90.0f;
// A ring side is taken by a drag within this many degrees of where its neighbour lies.
constexpr float kRingSideReach = 45.0f;
constexpr Side kRingSides[] = {Side::R, Side::D, Side::L, Side::UR, Side::LU};

bool SectorIn(int sector, const Candidate& c) {
    const float low = static_cast<float>(sector) * kSectorDegrees;
    const float high = low + kSectorDegrees;
    for (int i = 0; i < c.rangeCount; ++i) {
        if (low >= c.ranges[i][0] && high <= c.ranges[i][1]) return true;
    }
    return false;
}

template <std::size_t N>
void Collect(const Candidate (&table)[N], int sector, std::vector<Direction>& out) {
    for (const Candidate& c : table) {
        if (!SectorIn(sector, c)) continue;
        out.push_back(c.direction);
    }
}

}  // namespace

float GetCircleElementRotation(int circleNO) {
    static constexpr float kRingDegrees[] = {60, 60, 30, 15, 15, 15, 7.5f, 7.5f, 7.5f, 7.5f, 7.5f, 7.5f};
    if (circleNO < 1 || circleNO > 12) return 0;
    return kRingDegrees[circleNO - 1];
}

float DragAngle(engine::Vector2 initialPos, engine::Vector2 position, float boardRotationZ) {
    return std::atan2(initialPos.y - position.y, initialPos.x - position.x) * kDegreesPerRadian + 180.0f -
           boardRotationZ;
}

namespace {

// The sides of a ring cell by how near their neighbour lies to the angle (in the cell's frame), nearest
// first, leaving out those beyond reach. Near the centre a ring cell is so wide that the cell across a side
// lies far off that side's frame direction, so no fixed table of sectors fits every ring.
void CollectRing(const Cell& cell, float angle, std::vector<Direction>& out) {
    struct Near {
        float off;
        Direction direction;
    };
    std::vector<Near> near;
    const float middle = RingCellAngle(cell.gridPos);
    for (Side side : kRingSides) {
        const Cell* n = cell.neighbour(side);
        if (n == nullptr || !cell.hasWall[SlotIndex(side)]) continue;
        const float bearing =
            CellBearing(BoardDesign::Circle, cell.gridPos, n->gridPos) - middle + kRingFrameOutward;
        const float off = AngleBetween(angle, bearing);
        if (off <= kRingSideReach) near.push_back({off, DirectionOfSide(side)});
    }
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.off < b.off; });
    for (const Near& n : near) out.push_back(n.direction);
}

}  // namespace

float AngleForCell(BoardDesign design, GridPos cellPos, float angle) {
    if (design == BoardDesign::Circle) angle = angle - RingCellAngle(cellPos) + kRingFrameOutward;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

int DragSector(float angle) {
    if (!(angle >= 0.0f && angle <= 360.0f)) return -1;
    if (angle == 90.0f) return 3;
    if (angle == 360.0f) return 15;
    return static_cast<int>(std::floor(angle / kSectorDegrees));
}

std::vector<Direction> DragCandidates(BoardDesign design, const Cell& cell, float angle) {
    std::vector<Direction> out;
    const int sector = DragSector(angle);
    if (sector < 0) return out;
    switch (design) {
        case BoardDesign::Hexa:
            Collect(kHexa, sector, out);
            break;
        case BoardDesign::Triangle:
            if ((cell.gridPos.column() + cell.gridPos.row()) % 2 != 0) {
                Collect(kTriangleOdd, sector, out);
            } else {
                Collect(kTriangleEven, sector, out);
            }
            break;
        case BoardDesign::Circle:
            CollectRing(cell, angle, out);
            break;
        case BoardDesign::Square:
        default:
            Collect(kSquare, sector, out);
            break;
    }
    return out;
}

Direction DirectionForDrag(BoardDesign design, const Cell& cell, float angle) {
    for (Direction d : DragCandidates(design, cell, angle)) {
        Side side{};
        if (SideOfDirection(d, side) && cell.IsOpen(side)) return d;
    }
    return Direction::NotDefined;
}

bool TutorialAllowsDirection(int helpNumber, int squareMazeHelpDone, Direction d) {
    if (helpNumber != 9) return true;
    switch (squareMazeHelpDone) {
        case 0:
            return d == Direction::Right;
        case 1:
            return d == Direction::Down;
        case 2:
            return d == Direction::Left;
        default:
            return true;
    }
}

}  // namespace game
