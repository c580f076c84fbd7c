#include "board/model/MazeBoard.h"

#include <algorithm>

namespace game {

Cell* MazeBoard::FindOther(GridPos pos) const {
    const auto it = others_.find(pos);
    return it == others_.end() ? nullptr : it->second;
}

void MazeBoard::Index(GridPos pos, Cell* cell) {
    const bool whole = pos.x >= 0 && pos.y >= 0 && pos.x < static_cast<float>(kGridLimit) &&
                       pos.y < static_cast<float>(kGridLimit) &&
                       static_cast<float>(static_cast<int>(pos.x)) == pos.x &&
                       static_cast<float>(static_cast<int>(pos.y)) == pos.y;
    if (!whole) {
        others_[pos] = cell;
        return;
    }
    const int x = static_cast<int>(pos.x);
    const int y = static_cast<int>(pos.y);
    if (x >= gridColumns_ || y >= gridRows_) {
        // Grown by doubling, so a board built column by column moves its table only a few times.
        const int columns =
            x >= gridColumns_ ? std::min(kGridLimit, std::max(x + 1, gridColumns_ * 2)) : gridColumns_;
        const int rows = y >= gridRows_ ? std::min(kGridLimit, std::max(y + 1, gridRows_ * 2)) : gridRows_;
        std::vector<Cell*> grown(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), nullptr);
        for (int r = 0; r < gridRows_; ++r) {
            std::copy_n(grid_.begin() + static_cast<std::ptrdiff_t>(r) * gridColumns_, gridColumns_,
                        grown.begin() + static_cast<std::ptrdiff_t>(r) * columns);
        }
        grid_ = std::move(grown);
        gridColumns_ = columns;
        gridRows_ = rows;
    }
    grid_[static_cast<std::size_t>(y) * static_cast<std::size_t>(gridColumns_) +
          static_cast<std::size_t>(x)] = cell;
}

Cell& MazeBoard::AddCell(GridPos pos) {
    const std::size_t index = cells_.size();
    if (index / kBlockCells >= blocks_.size()) blocks_.push_back(std::make_unique<Cell[]>(kBlockCells));
    Cell& ref = blocks_[index / kBlockCells][index % kBlockCells];
    ref.gridPos = pos;
    ref.index = static_cast<int>(index);
    // A later cell of the same position replaces the earlier one in the lookup, as a dictionary would.
    Index(pos, &ref);
    cells_.push_back(&ref);
    return ref;
}

void MazeBoard::ReserveCells(std::size_t count) {
    cells_.reserve(count);
    blocks_.reserve((count + kBlockCells - 1) / kBlockCells);
}

void MazeBoard::ClearCells() {
    AllWalls.clear();
    grid_.clear();
    gridColumns_ = 0;
    gridRows_ = 0;
    others_.clear();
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
