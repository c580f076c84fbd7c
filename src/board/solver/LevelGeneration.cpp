/*
 * Generates a complete level from a design, a size and a seed. The steps build on each other: the
 * maze is carved before distances are measured, the distances choose the end, and the solver runs
 * once both start and end are placed. A failed check comes back as an error in place of a board.
 */
#include "board/solver/LevelGeneration.h"

#include <string>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardPlacement.h"
#include "board/geometry/BoardQueries.h"
#include "board/solver/MazeGenerator.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Random.h"

namespace game {

// A breadth-first walk in which the growing list is also the queue, so cells stand in order of
// steps from the start and the last one is among the farthest. Cells that cannot be reached are
// left out.
std::vector<Cell*> CellsByDistance(const MazeBoard& board, const Cell& start) {
    std::vector<Cell*> order;
    CellSet seen(board.CellCount());
    order.push_back(board.CellAt(static_cast<std::size_t>(start.index)));
    seen.Insert(&start);
    std::vector<Cell*> neighbours;
    for (std::size_t head = 0; head < order.size(); ++head) {
        const Cell& c = *order[head];
        GetNeighboursInto(board, c, nullptr, nullptr, true, neighbours);
        for (Cell* n : neighbours) {
            if (seen.Contains(n) || IsBlockedCells(board, c, *n)) continue;
            // Marked on entering the queue, not on leaving it, so a cell reached from two sides is
            // listed once.
            seen.Insert(n);
            order.push_back(n);
        }
    }
    return order;
}

engine::Status CheckGeneratedSize(BoardDesign design, int columns, int rows) {
    if (engine::Status size = CheckBoardSize(design, columns, rows); !size) return size;
    if (design != BoardDesign::Circle && columns == 1 && rows == 1)
        return engine::Fail("a 1 x 1 board has no cell for the end apart from the start");
    // Each cell of a lone triangle column meets only the one above or below it, never its other neighbour.
    if (design == BoardDesign::Triangle && columns == 1)
        return engine::Fail(
            "a triangle board of one column falls apart into unconnected cells; "
            "give it 2 columns or more");
    return engine::Status::Ok();
}

engine::Result<MazeBoard> GenerateFullLevel(BoardDesign design, int columns, int rows, std::uint32_t seed) {
    if (engine::Status size = CheckGeneratedSize(design, columns, rows); !size)
        return engine::Fail(size.error());
    // One source feeds the build, the carving and the solver in turn, so an extra draw in one step
    // changes what later steps get from the same seed.
    engine::RandomSource random(seed);
    MazeBoard board;
    if (engine::Status built = BuildBoardCells(board, design, columns, rows, random); !built)
        return engine::Fail(built.error());
    CellList everything;
    everything.reserve(board.CellCount());
    for (const auto& c : board.allCells()) everything.push_back(c);
    MazeGenerateAlgo(board, {everything}, {}, random);
    Cell* start = board.CellAt(0);
    PlaceStartPoint(board, start->gridPos, false);
    const std::vector<Cell*> reach = CellsByDistance(board, *start);
    // A level with its end on its start, or with cells no way leads to, is no level.
    if (reach.size() != board.CellCount())
        return engine::Fail("the generated board is not connected: " + std::to_string(reach.size()) + " of " +
                            std::to_string(board.CellCount()) + " cells can be reached from the start");
    PlaceEndPoint(board, reach.back()->gridPos);
    board.MazeSolutionForThisLevelFix = MazeSolveAlgo(board, start, board.EndCell(), SolveOptions{}, random);
    // Read after the solve, which sets the flag.
    board.levelSingleSolution = board.SingleSolution;
    return board;
}

}  // namespace game
