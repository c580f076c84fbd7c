#pragma once
// Everything one board holds for one level: its cells, their shared walls, the teleporters, starts and end,
// bonus cells, enemies and cannons. Plain data: the board component and the editor both build on it.

#include <memory>
#include <unordered_map>
#include <vector>

#include "board/model/BoardTypes.h"
#include "board/model/Cell.h"
#include "board/model/Enemy.h"
#include "board/model/Teleporter.h"
#include "board/model/Trap.h"
#include "board/model/Wall.h"

namespace game {

class MazeBoard {
public:
    MazeBoard() = default;
    ~MazeBoard();
    MazeBoard(const MazeBoard&) = delete;
    MazeBoard& operator=(const MazeBoard&) = delete;
    MazeBoard(MazeBoard&&) noexcept = default;
    MazeBoard& operator=(MazeBoard&&) noexcept = default;

    BoardDesign LevelBoardDesign = BoardDesign::Square;
    int mazeColumns = 0;
    int mazeRows = 0;  // not used on circle boards
    bool FillLevel = false;
    int BoardThemeIndex = 0;

    std::vector<Wall> AllWalls;
    std::vector<GridPos> teleportCells;
    std::vector<Teleporter> teleporterList;
    std::vector<Cell*> MaskedCellsss;
    std::vector<Cell*> MazeSolution;  // as the file lists it; play uses the solve made at load
    std::vector<Cell*> BonusCells;
    std::vector<Enemy> EnemyCell;
    std::vector<Trap> trapList;

    GridPos lastStartPoint = kNoPos;
    GridPos lastStartPoint2 = kNoPos;
    GridPos lastEndPoint = kNoPos;
    GridPos currentSelectedPos{};
    GridPos currentSelectedOpponentPos{};

    std::int32_t LevelAlgoType = -1;
    std::int32_t CurruntMazeTimer = -1;
    MazeDifficulty CurruntMazeDifficulty = MazeDifficulty::Easy;
    bool isBonusLevel = false;
    bool isIceUsedInLevel = false;

    // Whether the last solve found one way both round; every solve overwrites it.
    bool SingleSolution = true;
    // The level's own solve at load, from the player's start; move accuracy reads these, not the above.
    std::vector<Cell*> MazeSolutionForThisLevelFix;
    bool levelSingleSolution = true;

    // Cells in creation order (the order of the board's cell table).
    const std::vector<Cell*>& allCells() const { return cells_; }
    std::size_t CellCount() const { return cells_.size(); }
    Cell* CellAt(std::size_t index) const { return cells_[index]; }

    Cell* Find(GridPos pos) const {
        // Every board the game builds has whole positions from 1 in a small grid: a plain table answers.
        if (pos.x >= 0 && pos.y >= 0 && pos.x < static_cast<float>(gridColumns_) &&
            pos.y < static_cast<float>(gridRows_)) {
            const int x = static_cast<int>(pos.x);
            const int y = static_cast<int>(pos.y);
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(gridColumns_) +
                                   static_cast<std::size_t>(x);
            // The size check keeps a board whose cells were moved away answering nothing.
            if (static_cast<float>(x) == pos.x && static_cast<float>(y) == pos.y)
                return at < grid_.size() ? grid_[at] : nullptr;
        }
        return others_.empty() ? nullptr : FindOther(pos);
    }
    Cell* Find(int x, int y) const {
        // Whole positions skip the float checks: neighbours are found by arithmetic on the dense table.
        if (x >= 0 && y >= 0 && x < gridColumns_ && y < gridRows_) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(gridColumns_) +
                                   static_cast<std::size_t>(x);
            return at < grid_.size() ? grid_[at] : nullptr;
        }
        return others_.empty() ? nullptr : FindOther(Pos(x, y));
    }
    Cell& AddCell(GridPos pos);
    // Room for that many cells in all, so that a board built cell by cell does not grow its tables.
    void ReserveCells(std::size_t count);
    // Room in the position table for whole positions up to (columns, rows), so it is sized once.
    void ReserveGrid(int columns, int rows);
    void ClearCells();

    Cell* EndCell() const { return Find(lastEndPoint); }
    // The other end of the last teleporter that names the cell; none when no pair names it.
    Cell* TeleportMatch(const Cell& c) const;
    bool IsTeleporterCell(const Cell& c) const { return TeleportMatch(c) != nullptr; }
    // The wall record between two neighbours through the wall index, or none when they share no wall.
    const Wall* WallBetween(const Cell& a, const Cell& b) const;

private:
    // Cells live in fixed blocks: their addresses never move and neighbours sit close in memory. A cleared
    // or destroyed board hands its blocks, reset, to the next board this thread builds.
    static constexpr std::size_t kBlockCells = 256;
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    std::vector<Cell*> cells_;
    // Whole positions inside [0, kGridLimit) are looked up in grid_, row by row; any other a cell may
    // have (fractions, negatives, far away) in others_.
    static constexpr int kGridLimit = 1024;
    std::vector<Cell*> grid_;
    int gridColumns_ = 0;
    int gridRows_ = 0;
    std::unordered_map<GridPos, Cell*, GridPosHash> others_;

    Cell* FindOther(GridPos pos) const;
    void ReleaseBlocks();
    void Index(GridPos pos, Cell* cell);
    // The position table made `columns` x `rows` (never smaller than it is), its cells kept in place.
    void ResizeGrid(int columns, int rows);
};

}  // namespace game
