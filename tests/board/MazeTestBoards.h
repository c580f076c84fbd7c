/*
 * Builds boards with every wall closed, opens chosen walls in them, and walks the result with
 * plain queue searches. Those searches ask only which cells are adjacent and whether the wall
 * between them blocks, so their answers do not depend on the solver they are compared with. Both
 * keep their marks in arrays addressed by a cell's index, which must therefore lie below the
 * board's cell count.
 */
#pragma once
// Boards for the solver and generator tests, and a breadth-first oracle to check them against.

#include <algorithm>
#include <vector>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardPlacement.h"
#include "board/geometry/BoardQueries.h"
#include "board/solver/MazeGenerator.h"
#include "engine/core/Random.h"

namespace boardtest {

inline game::MazeBoard ClosedBoard(game::BoardDesign design, int columns, int rows, std::uint32_t seed = 1) {
    engine::RandomSource random(seed);
    game::MazeBoard board;
    EXPECT_TRUE(game::BuildBoardCells(board, design, columns, rows, random));
    return board;
}

inline game::CellList AllCellsOf(const game::MazeBoard& board) {
    game::CellList cells;
    for (const auto& c : board.allCells()) cells.push_back(c);
    return cells;
}

// Both positions are dereferenced unchecked, so each must name a cell of the board.
inline void Open(game::MazeBoard& board, int x1, int y1, int x2, int y2) {
    game::CompareWalls(board, *board.Find(x1, y1), *board.Find(x2, y2));
}

// Shortest way over open walls (no ice, no teleporters); empty when none.
inline std::vector<game::Cell*> BreadthFirstPath(const game::MazeBoard& board, game::Cell* start,
                                                 game::Cell* end) {
    // Here -2 marks a cell not yet reached and -1 the start, so the walk back from the end stops
    // at -1.
    std::vector<int> from(board.CellCount(), -2);
    std::vector<game::Cell*> queue{start};
    from[start->index] = -1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        game::Cell* c = queue[head];
        if (c == end) break;
        for (game::Cell* n : c->AdjecentCells) {
            if (from[n->index] != -2 || game::IsBlockedCells(board, *c, *n)) continue;
            from[n->index] = c->index;
            queue.push_back(n);
        }
    }
    if (from[end->index] == -2) return {};
    std::vector<game::Cell*> path;
    for (int at = end->index; at != -1; at = from[at])
        path.push_back(board.CellAt(static_cast<std::size_t>(at)));
    std::reverse(path.begin(), path.end());
    return path;
}

inline std::size_t ReachableCount(const game::MazeBoard& board, game::Cell* start) {
    std::vector<bool> seen(board.CellCount(), false);
    std::vector<game::Cell*> queue{start};
    seen[start->index] = true;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        for (game::Cell* n : queue[head]->AdjecentCells) {
            if (seen[n->index] || game::IsBlockedCells(board, *queue[head], *n)) continue;
            seen[n->index] = true;
            queue.push_back(n);
        }
    }
    // The queue is read by position and never shortened, so its final size is the number of cells
    // reached, the start included.
    return queue.size();
}

inline const game::BoardDesign kDesigns[] = {game::BoardDesign::Square, game::BoardDesign::Hexa,
                                             game::BoardDesign::Triangle, game::BoardDesign::Circle};

// Columns and rows per design for the property tests (circle: rings).
inline std::pair<int, int> SizeFor(game::BoardDesign design, int step) {
    // Six ring counts from 1 to 6; the other designs get 2 to 10 columns and 1 to 8 rows. Step 3
    // gives 5 columns and 6 rows, since 21 % 8 is 5.
    if (design == game::BoardDesign::Circle) return {1 + step % 6, 0};
    return {2 + step % 9, 1 + (step * 7) % 8};
}

}  // namespace boardtest
