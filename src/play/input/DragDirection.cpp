#include "play/input/DragDirection.h"

#include <cmath>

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

// Only the circle's outward side depends on the cell; it is marked with NotDefined and resolved per cell.
constexpr Direction kOutward = Direction::NotDefined;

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
constexpr Candidate kCircle[] = {
    {Direction::Right, {{315, 360}, {0, 45}}, 2}, {Direction::Down, {{225, 315}}, 1},
    {Direction::Left, {{135, 225}}, 1},           {kOutward, {{22.5f, 90}}, 1},
    {Direction::LeftUp, {{90, 157.5f}}, 1},
};

bool SectorIn(int sector, const Candidate& c) {
    const float low = static_cast<float>(sector) * kSectorDegrees;
    const float high = low + kSectorDegrees;
    for (int i = 0; i < c.rangeCount; ++i) {
        if (low >= c.ranges[i][0] && high <= c.ranges[i][1]) return true;
    }
    return false;
}

template <std::size_t N>
void Collect(const Candidate (&table)[N], int sector, const Cell& cell, std::vector<Direction>& out) {
    for (const Candidate& c : table) {
        if (!SectorIn(sector, c)) continue;
        Direction d = c.direction;
        if (d == kOutward) d = cell.CellUR() != nullptr ? Direction::UpRight : Direction::LeftUp;
        out.push_back(d);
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

float AngleForCell(BoardDesign design, GridPos cellPos, float angle) {
    if (design == BoardDesign::Circle) {
        const float c = GetCircleElementRotation(cellPos.column());
        angle = ((angle - 90.0f) + (cellPos.y - 1.0f) * c) + c * 0.5f;
    }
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
            Collect(kHexa, sector, cell, out);
            break;
        case BoardDesign::Triangle:
            if ((cell.gridPos.column() + cell.gridPos.row()) % 2 != 0) {
                Collect(kTriangleOdd, sector, cell, out);
            } else {
                Collect(kTriangleEven, sector, cell, out);
            }
            break;
        case BoardDesign::Circle:
            Collect(kCircle, sector, cell, out);
            break;
        case BoardDesign::Square:
        default:
            Collect(kSquare, sector, cell, out);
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
