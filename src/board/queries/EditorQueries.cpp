/*
 * Answers the editor's questions about a board from the links, wall indices and positions its
 * cells already hold. Only RebuildTeleporters changes the board.
 */
#include "board/queries/EditorQueries.h"

#include <algorithm>
#include <array>

namespace game::editor {

namespace {

// The first matching slot wins, so order matters when one neighbour is linked on two sides: linked
// on both L and U, it gives Left.
constexpr std::array<Side, kSideCount> kSlotPriority = {Side::LU, Side::DL, Side::L, Side::RD,
                                                        Side::D,  Side::UR, Side::R, Side::U};

}  // namespace

void GetNeighbours(const MazeBoard& board, const Cell& curCell, const CellSet* CellDictionary,
                   const CellSet* unvisited, bool sortList, bool forMazeCreation, std::vector<Cell*>& out) {
    GetNeighboursInto(board, curCell, CellDictionary, unvisited, forMazeCreation, out);
    // The stable sort keeps cells of equal Weight in the order they were gathered.
    if (sortList) {
        std::stable_sort(out.begin(), out.end(),
                         [](const Cell* a, const Cell* b) { return a->Weight < b->Weight; });
    }
}

Direction GetDirectionOfNextCell(const Cell& c, const Cell& nc) {
    for (Side s : kSlotPriority) {
        if (c.neighbour(s) == &nc) return DirectionOfSide(s);
    }
    return Direction::NotDefined;
}

void RebuildTeleporters(MazeBoard& board) {
    board.teleporterList.clear();
    // Cells pair up in list order; five cells make two pairs and the fifth stays unpaired. Writing
    // i + 1 < size avoids unsigned wraparound on an empty list.
    for (std::size_t i = 0; i + 1 < board.teleportCells.size(); i += 2)
        board.teleporterList.emplace_back(board.teleportCells[i], board.teleportCells[i + 1]);
}

const Wall* WallRecordOfSide(const MazeBoard& board, const Cell& c, Side s) {
    const Cell* n = c.neighbour(s);
    if (n == nullptr) return nullptr;
    // A negative index becomes a huge unsigned value and fails the range check. Unregistered sides
    // hold 0, which is why Joins must confirm the record.
    const auto index = static_cast<std::size_t>(c.wallIndex(s));
    if (index >= board.AllWalls.size()) return nullptr;
    const Wall& w = board.AllWalls[index];
    return w.Joins(&c, n) ? &w : nullptr;
}

int GetMazeRow(const MazeBoard& board, int ring) {
    int count = 0;
    for (const Cell* c : board.allCells()) count += c->gridPos.column() == ring ? 1 : 0;
    return count;
}

}  // namespace game::editor
