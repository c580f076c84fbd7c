#include "board/solver/LevelGeneration.h"

#include "board/scene/BoardBuilder.h"
#include "board/geometry/BoardPlacement.h"
#include "board/geometry/BoardQueries.h"
#include "board/solver/MazeGenerator.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Random.h"

namespace game {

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
            seen.Insert(n);
            order.push_back(n);
        }
    }
    return order;
}

engine::Result<MazeBoard> GenerateFullLevel(BoardDesign design, int columns, int rows, std::uint32_t seed) {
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
    PlaceEndPoint(board, reach.back()->gridPos);
    board.MazeSolutionForThisLevelFix = MazeSolveAlgo(board, start, board.EndCell(), SolveOptions{}, random);
    board.levelSingleSolution = board.SingleSolution;
    return board;
}

}  // namespace game
