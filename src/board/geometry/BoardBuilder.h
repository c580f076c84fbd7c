#pragma once
// Builds the cells of a board with their wall pieces, links them to their neighbours and registers one
// wall record per neighbouring pair.

#include <unordered_set>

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
// Registers the wall record between two neighbours unless it exists; CheckedWallObj is the duplicate guard.
void AddToWall(MazeBoard& board, Cell& cCell, Cell& nCell,
               std::unordered_set<const WallObject*>& CheckedWallObj);

}  // namespace game
