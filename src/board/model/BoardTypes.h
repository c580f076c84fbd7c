#pragma once
// The enumerations and the grid position every board rule speaks in.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace game {

enum class Direction : std::int32_t {
    Up = 0,
    Right = 1,
    Down = 2,
    Left = 3,
    UpRight = 4,
    RightDown = 5,
    DownLeft = 6,
    LeftUp = 7,
    NotDefined = 8,
};

enum class BoardDesign : std::int32_t { Square = 0, Hexa = 1, Triangle = 2, Circle = 3 };

enum class TrapDirection : std::int32_t {
    Up = 0,
    Right = 1,
    Down = 2,
    Left = 3,
    UpRight = 4,
    RightDown = 5,
    DownLeft = 6,
    LeftUp = 7,
    NotDefined = 8,
    T_Left_Right = 9,
    T_Left_Up = 10,
    T_Left_Down = 11,
    T_Right_Left = 12,
    T_Right_Up = 13,
    T_Right_Down = 14,
    T_Up_Left = 15,
    T_Up_Right = 16,
    T_Down_Left = 17,
    T_Down_Right = 18,
};

enum class MazeDifficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2, MediumPlus = 3 };

enum class StartPoint : std::int32_t { Player = 0, Opponent = 1 };

enum class TriangleSide : std::int32_t { Up = 0, Down = 1, NotDefined = 2 };

enum class ColorName : std::int32_t { Green = 0, Blue = 1, Yellow = 2 };

// The eight side slots of a cell, numbered as the characters of a level file's cell code.
enum class Side : std::int32_t { L = 0, R = 1, U = 2, D = 3, UR = 4, RD = 5, DL = 6, LU = 7 };
inline constexpr std::size_t kSideCount = 8;
inline constexpr std::array<Side, kSideCount> kAllSides = {Side::L,  Side::R,  Side::U,  Side::D,
                                                           Side::UR, Side::RD, Side::DL, Side::LU};
// The sides clockwise from up; rays and the right-hand wall follower go round in this order.
inline constexpr std::array<Side, kSideCount> kClockwiseSides = {Side::U, Side::UR, Side::R, Side::RD,
                                                                 Side::D, Side::DL, Side::L, Side::LU};

constexpr std::size_t SlotIndex(Side s) {
    return static_cast<std::size_t>(s);
}

// Up = U, Right = R ... LeftUp = LU; NotDefined names no side.
constexpr bool SideOfDirection(Direction d, Side& out) {
    switch (d) {
        case Direction::Up:
            out = Side::U;
            return true;
        case Direction::Right:
            out = Side::R;
            return true;
        case Direction::Down:
            out = Side::D;
            return true;
        case Direction::Left:
            out = Side::L;
            return true;
        case Direction::UpRight:
            out = Side::UR;
            return true;
        case Direction::RightDown:
            out = Side::RD;
            return true;
        case Direction::DownLeft:
            out = Side::DL;
            return true;
        case Direction::LeftUp:
            out = Side::LU;
            return true;
        case Direction::NotDefined:
            return false;
    }
    return false;
}

constexpr Direction DirectionOfSide(Side s) {
    switch (s) {
        case Side::U:
            return Direction::Up;
        case Side::R:
            return Direction::Right;
        case Side::D:
            return Direction::Down;
        case Side::L:
            return Direction::Left;
        case Side::UR:
            return Direction::UpRight;
        case Side::RD:
            return Direction::RightDown;
        case Side::DL:
            return Direction::DownLeft;
        case Side::LU:
            return Direction::LeftUp;
    }
    return Direction::NotDefined;
}

// The side a neighbour shares through `s`, on boards whose sides pair straight across (not rings).
constexpr Side OppositeSide(Side s) {
    switch (s) {
        case Side::L:
            return Side::R;
        case Side::R:
            return Side::L;
        case Side::U:
            return Side::D;
        case Side::D:
            return Side::U;
        case Side::UR:
            return Side::DL;
        case Side::RD:
            return Side::LU;
        case Side::DL:
            return Side::UR;
        case Side::LU:
            return Side::RD;
    }
    return Side::L;
}

const char* SideName(Side s);
const char* DirectionName(Direction d);
const char* BoardDesignName(BoardDesign d);
const char* TrapDirectionName(TrapDirection d);

// A cell's address: (column, row), or (ring, position) on circle boards; whole numbers from 1.
struct GridPos {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const GridPos& a, const GridPos& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const GridPos& a, const GridPos& b) { return !(a == b); }

    int column() const { return static_cast<int>(x); }
    int row() const { return static_cast<int>(y); }
};

inline GridPos Pos(int x, int y) {
    return GridPos{static_cast<float>(x), static_cast<float>(y)};
}

// (-1, -1): no cell (no start or end placed yet).
inline constexpr GridPos kNoPos{-1.0f, -1.0f};

struct GridPosHash {
    std::size_t operator()(const GridPos& p) const {
        const std::size_t hx = std::hash<float>{}(p.x);
        const std::size_t hy = std::hash<float>{}(p.y);
        return hx ^ (hy + 0x9e3779b97f4a7c15ULL + (hx << 6) + (hx >> 2));
    }
};

}  // namespace game
