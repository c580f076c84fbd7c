/*
 * Runs the maze solver from the enemy's cell to each other area cell and keeps those it finds a
 * way to.
 */
#include "board/solver/EnemyAreaReach.h"

#include <utility>

#include "board/geometry/BoardQueries.h"
#include "board/solver/MazeSolver.h"

namespace game {

void PruneEnemyArea(MazeBoard& board, Cell& from, std::vector<Cell*>& area, engine::RandomSource& random) {
    CellSet inArea(board.CellCount());
    for (Cell* cell : area) inArea.Insert(cell);
    SolveOptions options;
    // The set holds the full area for the whole loop, so a cell dropped early does not narrow
    // later solves.
    options.TotalMazeCells = &inArea;
    const bool keptSingle = board.SingleSolution;
    std::vector<Cell*> reachable;
    for (Cell* cell : area) {
        if (cell == &from || !MazeSolveAlgo(board, &from, cell, options, random).empty())
            reachable.push_back(cell);
    }
    board.SingleSolution = keptSingle;
    area = std::move(reachable);
}

}  // namespace game
