#include "board/model/MazeBoard.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {

// Blocks of cells that cleared boards gave back, for the next board of the same thread: a board opened
// after another builds its cells in memory already in use instead of faulting in fresh pages. Kept to a
// little more than the largest board.
constexpr std::size_t kSpareBlocks = 48;

// Trivially destroyed, so it still reads after the thread's spare list is gone.
thread_local bool spareBlocksGone = false;

struct SpareBlocks {
    std::vector<std::unique_ptr<Cell[]>> blocks;
    ~SpareBlocks() { spareBlocksGone = true; }
};

SpareBlocks* SpareBlocksOfThread() {
    if (spareBlocksGone) return nullptr;
    thread_local SpareBlocks spares;
    return &spares;
}

}  // namespace

MazeBoard::~MazeBoard() {
    ReleaseBlocks();
}

void MazeBoard::ReleaseBlocks() {
    SpareBlocks* spares = SpareBlocksOfThread();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (spares == nullptr || spares->blocks.size() >= kSpareBlocks) break;
        // Only the cells handed out are reset; the rest of the block is as new.
        const std::size_t used =
            std::min(kBlockCells, cells_.size() - std::min(cells_.size(), b * kBlockCells));
        Cell* block = blocks_[b].get();
        for (std::size_t i = 0; i < used; ++i) {
            std::destroy_at(block + i);
            std::construct_at(block + i);
        }
        spares->blocks.push_back(std::move(blocks_[b]));
    }
    blocks_.clear();
}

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
        ResizeGrid(columns, rows);
    }
    grid_[static_cast<std::size_t>(y) * static_cast<std::size_t>(gridColumns_) +
          static_cast<std::size_t>(x)] = cell;
}

Cell& MazeBoard::AddCell(GridPos pos) {
    const std::size_t index = cells_.size();
    if (index / kBlockCells >= blocks_.size()) {
        SpareBlocks* spares = SpareBlocksOfThread();
        if (spares != nullptr && !spares->blocks.empty()) {
            blocks_.push_back(std::move(spares->blocks.back()));
            spares->blocks.pop_back();
        } else {
            blocks_.push_back(std::make_unique<Cell[]>(kBlockCells));
        }
    }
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

void MazeBoard::ReserveGrid(int columns, int rows) {
    const int wantColumns = std::clamp(columns + 1, 0, kGridLimit);
    const int wantRows = std::clamp(rows + 1, 0, kGridLimit);
    if (wantColumns <= gridColumns_ && wantRows <= gridRows_) return;
    ResizeGrid(wantColumns, wantRows);
}

void MazeBoard::ResizeGrid(int columns, int rows) {
    columns = std::max(columns, gridColumns_);
    rows = std::max(rows, gridRows_);
    std::vector<Cell*> grown(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), nullptr);
    for (int r = 0; r < gridRows_; ++r) {
        std::copy_n(grid_.begin() + static_cast<std::ptrdiff_t>(r) * gridColumns_, gridColumns_,
                    grown.begin() + static_cast<std::ptrdiff_t>(r) * columns);
    }
    grid_ = std::move(grown);
    gridColumns_ = columns;
    gridRows_ = rows;
}

void MazeBoard::ClearCells() {
    AllWalls.clear();
    grid_.clear();
    gridColumns_ = 0;
    gridRows_ = 0;
    others_.clear();
    // The blocks are reset before the cell list that says how much of them is in use goes.
    ReleaseBlocks();
    cells_.clear();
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
