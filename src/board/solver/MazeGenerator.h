#pragma once
// Carves regions of a board into mazes (depth-first backtracker or randomised Prim) and joins every two
// touching regions through exactly one opened wall. Every draw comes from the source passed in, so a seed
// reproduces the board.

#include <cstddef>
#include <vector>

#include "board/model/MazeBoard.h"
#include "board/queries/EditorQueries.h"
#include "board/solver/MazePolicy.h"
#include "engine/core/Random.h"

namespace game {

using CellList = std::vector<Cell*>;

// The game's carving at load: carves every region with an algorithm drawn now, then joins the regions and
// the gate list. LevelAlgoType records the algorithm drawn.
void MazeGenerateAlgo(MazeBoard& board, std::vector<CellList> Dongeons, const CellList& listForGate,
                      engine::RandomSource& random);
void RunAlgorithm(MazeBoard& board, const std::vector<CellList>& Dongeons, engine::RandomSource& random);
void randomPrims(MazeBoard& board, const std::vector<CellList>& Dongeons, engine::RandomSource& random);

// The same carving under either policy. Masked cells belong to no region: no passage leads into a hole.
// A teleport partner is a candidate of the backtracker only while it lies in the region and is still to
// be carved, so every region's carving ends.
void RunAlgorithm(MazeBoard& board, const std::vector<CellList>& Dongeons, const MazePolicy& policy,
                  engine::RandomSource& random);
// One carving run: the algorithm drawn now (the game's policy) or nextAlgorithm (the editor's, which
// alternates), 0 the backtracker and 1 Prim's, recorded in LevelAlgoType; every region carved; then the
// regions, with the gate list when one is given, joined. Returns the algorithm used.
int CarveAndJoin(MazeBoard& board, std::vector<CellList> Dongeons, const CellList* listForGate,
                 int nextAlgorithm, const MazePolicy& policy, engine::RandomSource& random);
// Every two regions that touch get exactly one opening, drawn among their common walls; the others none.
void JoinRegions(MazeBoard& board, const std::vector<CellList>& Dongeons, const MazePolicy& policy,
                 engine::RandomSource& random);

// Indices into AllWalls of the walls between a cell of the first list and a neighbour of it in the second,
// leaving out those marked done (indexed like AllWalls). Without forMazeCreation a neighbour is also where
// an ice slide ends, as the game's joins see it.
std::vector<std::size_t> GetCommonWalls(const MazeBoard& board, const CellList& firstDngn,
                                        const CellList& secondDngn,
                                        const std::vector<bool>& doneWallsForDongeons);
std::vector<std::size_t> GetCommonWalls(const MazeBoard& board, const CellList& firstDngn,
                                        const CellList& secondDngn,
                                        const std::vector<bool>& doneWallsForDongeons, bool forMazeCreation);

// Opens the passage between two neighbours: the facing wall piece of each cell. Cells that are not
// neighbours (a teleport pair) share no wall, and nothing opens.
void CompareWalls(const MazeBoard& board, Cell& cCell, Cell& nCell);
// Switches off c's wall piece on that side, when it has one.
void RemoveWall(Cell& c, Direction wallID);

}  // namespace game
