#pragma once
// Builds the cells of a board with their wall pieces, links them to their neighbours and registers one
// wall record per neighbouring pair.

#include <cstddef>
#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"
#include "engine/core/Result.h"

namespace game {

// Largest boards a level may ask for (the layout draws at most 12 rings).
inline constexpr int kMaxColumns = 100;
inline constexpr int kMaxRows = 100;

// Checks the counts before anything is allocated.
engine::Status CheckBoardSize(BoardDesign design, int columns, int rows);

// Clears the board and builds design x columns x rows (rings on circle boards) with every wall standing.
// Weights are drawn from random.
engine::Status BuildBoardCells(MazeBoard& board, BoardDesign design, int columns, int rows,
                               engine::RandomSource& random);

// Creates one cell with the wall pieces its template has; it is not linked yet.
Cell& GenerateCell(MazeBoard& board, GridPos keyPos, engine::RandomSource& random);
// Sets the eight neighbour links and AdjecentCells of a cell.
void SetNeighbours(MazeBoard& board, Cell& cCell);
// The wall pieces that already belong to a wall record, by cell and side; a missing piece counts as one.
class CheckedWallPieces {
public:
    explicit CheckedWallPieces(std::size_t cells) : checked_(cells * kSideCount, false) {}
    bool Contains(const Cell& c, Side s) const {
        return c.wall(s) == nullptr ? missingChecked_ : checked_[Slot(c, s)];
    }
    void Insert(const Cell& c, Side s) {
        if (c.wall(s) == nullptr) {
            missingChecked_ = true;
            return;
        }
        checked_[Slot(c, s)] = true;
    }

private:
    static std::size_t Slot(const Cell& c, Side s) {
        return static_cast<std::size_t>(c.index) * kSideCount + SlotIndex(s);
    }
    std::vector<bool> checked_;
    bool missingChecked_ = false;
};

// Registers the wall record between two neighbours unless it exists; CheckedWallObj is the duplicate guard.
void AddToWall(MazeBoard& board, Cell& cCell, Cell& nCell, CheckedWallPieces& CheckedWallObj);
// The same when the direction from cCell to nCell is already known.
void AddToWallTowards(MazeBoard& board, Cell& cCell, Cell& nCell, Direction towards,
                      CheckedWallPieces& CheckedWallObj);

}  // namespace game
