#pragma once
// The cell questions the level editor asks in every activity: neighbours (with a maze-creation mode that
// neither slides on ice nor looks at walls, and a sort by weight), the direction of a neighbour through
// its slots alone, the teleport pairs rebuilt from the placed cells, and the list shuffle.

#include <vector>

#include "board/geometry/BoardQueries.h"
#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"

namespace game::editor {

// The teleport partner first (unfiltered), then each adjacent cell in the order U, R, D, L, UR, RD, DL, LU,
// or, outside maze-creation mode, where a slide over an adjacent ice cell ends. A candidate joins when
// CellDictionary is none or holds it and unvisited is none or holds it, once. With sortList the result is
// ordered by Weight, lowest first, ties kept in query order.
void GetNeighbours(const MazeBoard& board, const Cell& curCell, const CellSet* CellDictionary,
                   const CellSet* unvisited, bool sortList, bool forMazeCreation, std::vector<Cell*>& out);

// The direction of the slot of c that holds nc (LeftUp, DownLeft, Left, RightDown, Down, UpRight, Right,
// Up: the first wins); NotDefined when no slot does. Unlike the game's query there is no ray fallback.
Direction GetDirectionOfNextCell(const Cell& c, const Cell& nc);

// teleporterList again from teleportCells: entries 1 and 2 form a pair, 3 and 4 the next, and so on; a
// last entry without a partner forms none.
void RebuildTeleporters(MazeBoard& board);

// The wall record of that side of c, or none: a side is told apart from the record at index 0 by asking
// that the record joins c and the neighbour on that side.
const Wall* WallRecordOfSide(const MazeBoard& board, const Cell& c, Side s);

// The length of ring `ring` on circle boards (or of column `ring` on the others): its cell count.
int GetMazeRow(const MazeBoard& board, int ring);

}  // namespace game::editor

namespace game {

// For k from count - 1 down to 0 the element at k trades places with one drawn from k to count - 1.
template <class T>
void ShuffleGenericList(std::vector<T>& list, engine::RandomSource& random) {
    const int count = static_cast<int>(list.size());
    for (int i = count - 1; i >= 0; --i) {
        const int j = random.Range(i, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

}  // namespace game
