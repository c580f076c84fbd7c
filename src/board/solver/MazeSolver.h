#pragma once
// Finds the way from a cell to the end cell: a clockwise and an anticlockwise wall follower, the shorter
// of two usable results, else a randomised depth-first search that slides on ice and uses teleporters.

#include <functional>
#include <vector>

#include "board/geometry/BoardQueries.h"
#include "board/model/MazeBoard.h"
#include "board/solver/MazePolicy.h"
#include "engine/core/Random.h"

namespace game {

struct SolveOptions {
    // Restricts the search to these cells (an enemy's area); none searches the whole board.
    const CellSet* TotalMazeCells = nullptr;
    // Which start the followers use when no start cell is passed.
    StartPoint ssss = StartPoint::Player;
    // Two-player matches never report an ice-blocked way.
    bool multiplayer = false;
    // Called when the only ways found ran over ice and nothing else reaches the end.
    std::function<void()> onIceStuck;
};

// The way from StartCell to EndCell, both included; empty when there is none. Sets board.SingleSolution.
std::vector<Cell*> MazeSolveAlgo(MazeBoard& board, Cell* StartCell, Cell* EndCell,
                                 const SolveOptions& options, engine::RandomSource& random);

// The wall followers. A follower that gives up returns a path without the end cell.
std::vector<Cell*> ClockWisePath(const MazeBoard& board, Cell* DefinedStartCell, Cell* DefinedEndCell,
                                 const CellSet* TotalMazeCells, StartPoint ssss);
std::vector<Cell*> AntiClockWisePath(const MazeBoard& board, Cell* DefinedStartCell, Cell* DefinedEndCell,
                                     const CellSet* TotalMazeCells, StartPoint ssss);

// The sides anticlockwise from up; the left-hand wall follower goes round in this order.
inline constexpr std::array<Side, kSideCount> kAnticlockwiseSides = {Side::U, Side::LU, Side::L, Side::DL,
                                                                     Side::D, Side::RD, Side::R, Side::UR};

// One wall follower under either policy: side order, the back side before the first step. It gives up
// (a path without the end cell) on its tenth return to its start, after ten turns stuck there, at once
// when stuck anywhere else, and after a bound on steps that no walk short of circling for ever reaches,
// so it ends on every board, walls whose two halves disagree included.
std::vector<Cell*> FollowWall(const MazeBoard& board, Cell* start, Cell* end, const CellSet* restriction,
                              const std::array<Side, kSideCount>& order, Side firstBack,
                              const MazePolicy& policy);

// The randomised depth-first search: slides on ice and jumps through teleporters; the way from start to
// end, both included, or empty. It gives up after more idle steps in a row than it had cells to visit.
std::vector<Cell*> RandomisedSearch(const MazeBoard& board, Cell* start, Cell* end,
                                    const CellSet* restriction, engine::RandomSource& random);

// Cuts every loop out of a path, keeping one copy of each repeated cell.
void RemoveLoops(std::vector<Cell*>& path, std::size_t cellCount);

// The way left from the opponent token's cell (or the player's) to the end cell.
std::vector<Cell*> GetAIRemainingPath(MazeBoard& board, engine::RandomSource& random);
std::vector<Cell*> GetPlayerRemainingPath(MazeBoard& board, engine::RandomSource& random);

}  // namespace game
