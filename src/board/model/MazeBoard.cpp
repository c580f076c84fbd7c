#include "board/model/MazeBoard.h"

namespace game {

Cell* MazeBoard::Find(GridPos pos) const {
    const auto it = byPos_.find(pos);
    return it == byPos_.end() ? nullptr : it->second;
}

Cell& MazeBoard::AddCell(GridPos pos) {
    const std::size_t index = cells_.size();
    if (index / kBlockCells >= blocks_.size()) blocks_.push_back(std::make_unique<Cell[]>(kBlockCells));
    Cell& ref = blocks_[index / kBlockCells][index % kBlockCells];
    ref.gridPos = pos;
    ref.index = static_cast<int>(index);
    // A later cell of the same position replaces the earlier one in the lookup, as a dictionary would.
    byPos_[pos] = &ref;
    cells_.push_back(&ref);
    return ref;
}

void MazeBoard::ClearCells() {
    AllWalls.clear();
    byPos_.clear();
    cells_.clear();
    blocks_.clear();
}

Cell* MazeBoard::TeleportMatch(const Cell& c) const {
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
        if (index < AllWalls.size() && AllWalls[index].Joins(&a, &b)) return &AllWalls[index];
    }
    return nullptr;
}

}  // namespace game
