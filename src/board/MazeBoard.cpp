/*
 * Cells live in cells_, while byPos_ holds plain pointers into them for lookup by position, and
 * walls are matched by cell address.
 */
#include "board/MazeBoard.h"

namespace game {

Cell* MazeBoard::Find(GridPos pos) const {
    const auto it = byPos_.find(pos);
    return it == byPos_.end() ? nullptr : it->second;
}

Cell& MazeBoard::AddCell(GridPos pos) {
    auto cell = std::make_unique<Cell>();
    cell->gridPos = pos;
    // Taken before the push, so index equals the cell's place in cells_: the first cell gets 0.
    cell->index = static_cast<int>(cells_.size());
    Cell& ref = *cell;
    // A later cell of the same position replaces the earlier one in the lookup, as a dictionary would.
    byPos_[pos] = &ref;
    cells_.push_back(std::move(cell));
    return ref;
}

void MazeBoard::ClearCells() {
    AllWalls.clear();
    byPos_.clear();
    cells_.clear();
}

Cell* MazeBoard::TeleportMatch(const Cell& c) const {
    // Walks from the back: if two pairs share a position, the later one wins.
    for (auto it = teleporterList.rbegin(); it != teleporterList.rend(); ++it) {
        if (it->Cell1 == c.gridPos) return Find(it->Cell2);
        if (it->Cell2 == c.gridPos) return Find(it->Cell1);
    }
    return nullptr;
}

const Wall* MazeBoard::WallBetween(const Cell& a, const Cell& b) const {
    for (Side s : kAllSides) {
        if (a.neighbour(s) != &b) continue;
        const auto index = static_cast<std::size_t>(a.wallIndex(s));
        // A negative index becomes a huge size_t and fails the bounds check.
        if (index < AllWalls.size() && AllWalls[index].Joins(&a, &b)) return &AllWalls[index];
    }
    return nullptr;
}

}  // namespace game
