#pragma once
// A level file as read, before it is applied to a board. Optional fields are elements the file left out;
// values the file got wrong have already become the fallback the format gives them.

#include <optional>
#include <string>
#include <vector>

#include "board/model/BoardTypes.h"

namespace game {

// Limits a downloaded file must keep before anything is built from it.
inline constexpr int kMaxEnemies = 100;
inline constexpr int kMaxTraps = 100;
inline constexpr int kMaxListedPoints = 100 * 100;
inline constexpr int kMaxCellsPerColumn = 100;

struct LevelEnemy {
    GridPos Point;
    float Speed = 0.0f;
    int Left = 0;
    int Right = 0;
    int Up = 0;
    int Down = 0;
};

struct LevelTrap {
    GridPos Point;
    float Speed = 0.0f;
    float Delay = 0.0f;
    int Dir = 0;
};

struct LevelFile {
    std::optional<BoardDesign> MazeType;       // absent: the board keeps the design it had
    std::optional<int> LevelAlgoType;          // absent: kept
    std::optional<int> Timer;                  // absent: kept; 0 or less is already -1
    std::optional<MazeDifficulty> Difficulty;  // absent or not one of the three names: kept
    bool Fill = false;
    std::vector<std::vector<std::string>> Columns;  // cell codes, column by column (ring by ring)
    std::optional<GridPos> EndPoint;
    std::optional<GridPos> StartPoint;
    std::optional<GridPos> StartPointOpponent;
    std::vector<GridPos> MaskedCells;
    std::vector<GridPos> MazeSolution;
    std::vector<GridPos> TeleportCells;
    std::vector<GridPos> BonusCells;
    std::optional<int> BonusCellsCount;
    std::optional<std::vector<GridPos>> Ice;  // present, even empty, marks a level that uses ice
    std::vector<LevelEnemy> Enemies;
    std::vector<LevelTrap> Traps;

    int mazeColumns() const { return static_cast<int>(Columns.size()); }
    int mazeRows() const { return Columns.empty() ? 0 : static_cast<int>(Columns.front().size()); }
};

}  // namespace game
