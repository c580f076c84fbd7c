#pragma once
// Carves regions of a board into mazes (depth-first backtracker or randomised Prim) and joins every two
// touching regions through exactly one opened wall. Every draw comes from the source passed in, so a seed
// reproduces the board.

#include <cstddef>
#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"

namespace game {

using CellList = std::vector<Cell*>;

// Carves every region, then joins the regions and the gate list. LevelAlgoType records the algorithm drawn.
void MazeGenerateAlgo(MazeBoard& board, std::vector<CellList> Dongeons, const CellList& listForGate,
                      engine::RandomSource& random);
void RunAlgorithm(MazeBoard& board, const std::vector<CellList>& Dongeons, engine::RandomSource& random);
void randomPrims(MazeBoard& board, const std::vector<CellList>& Dongeons, engine::RandomSource& random);

// Indices into AllWalls of the walls between a cell of the first list and a neighbour of it in the second,
// leaving out those marked done (indexed like AllWalls).
std::vector<std::size_t> GetCommonWalls(const MazeBoard& board, const CellList& firstDngn,
                                        const CellList& secondDngn,
                                        const std::vector<bool>& doneWallsForDongeons);

// Opens the passage between two neighbours: the facing wall piece of each cell. Cells that are not
// neighbours (a teleport pair) share no wall, and nothing opens.
void CompareWalls(const MazeBoard& board, Cell& cCell, Cell& nCell);
// Switches off c's wall piece on that side, when it has one.
void RemoveWall(Cell& c, Direction wallID);

template <class T>
void ShuffleGenericList(std::vector<T>& list, engine::RandomSource& random) {
    const int count = static_cast<int>(list.size());
    for (int i = count - 1; i >= 0; --i) {
        const int j = random.Range(i, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

}  // namespace game
