/*
 * Grows a maze through the unmasked cells. SetStart clears the working state and takes a random
 * cell; FindNext then draws candidates from the per-weight lists, and AddToSet feeds the taken
 * cell's neighbours back into them. The lists, the set marks and the counts kept in the cells
 * belong together, so SetStart must come before FindNext. Passages are opened only when no
 * candidate is left.
 */
#include "board/solver/WeightedMaze.h"

#include <algorithm>

#include "board/queries/EditorQueries.h"
#include "board/solver/MazeGenerator.h"

namespace game::editor {

namespace {

// Weights outside 0 to 9 share the end lists, so the index stays in range: -3 goes to list 0 and
// 12 to list 9.
std::size_t WeightSlot(const Cell& c) {
    return static_cast<std::size_t>(std::clamp(c.Weight, 0, WeightedMaze::kWeights - 1));
}

}  // namespace

bool WeightedMaze::SetStart(engine::RandomSource& random) {
    std::vector<Cell*> open;
    for (Cell* c : board_.allCells()) {
        if (!c->IsMasked() && std::find(board_.MaskedCellsss.begin(), board_.MaskedCellsss.end(), c) ==
                                  board_.MaskedCellsss.end())
            open.push_back(c);
    }
    // The count lives in the board's cells, so values left from an earlier run would make FindNext
    // turn candidates down.
    for (Cell* c : board_.allCells()) c->AdjacentsOpened = 0;
    Set_.clear();
    for (auto& list : AdjSet_) list.clear();
    whiteCells_.clear();
    inSet_.assign(board_.CellCount(), 0);
    white_.assign(board_.CellCount(), 0);
    if (open.empty()) return false;
    Cell* start = open[static_cast<std::size_t>(random.Range(0, static_cast<int>(open.size())))];
    whiteCells_.push_back(start);
    white_[static_cast<std::size_t>(start->index)] = 1;
    AddToSet(*start);
    return true;
}

void WeightedMaze::AddToSet(Cell& toAdd) {
    Set_.push_back(&toAdd);
    inSet_[static_cast<std::size_t>(toAdd.index)] = 1;
    std::vector<Cell*> neighbours;
    GetNeighbours(board_, toAdd, nullptr, nullptr, true, true, neighbours);
    for (Cell* n : neighbours) {
        // A hole is no passage, and a teleport partner no neighbour to grow into.
        if (n->IsMasked() ||
            std::find(toAdd.AdjecentCells.begin(), toAdd.AdjecentCells.end(), n) == toAdd.AdjecentCells.end())
            continue;
        // Counted before the listing checks, because FindNext judges a cell by this count even
        // when it is listed already.
        ++n->AdjacentsOpened;
        auto& list = AdjSet_[WeightSlot(*n)];
        if (inSet_[static_cast<std::size_t>(n->index)] == 0 &&
            std::find(list.begin(), list.end(), n) == list.end())
            list.push_back(n);
    }
}

bool WeightedMaze::FindNext() {
    while (true) {
        auto lightest =
            std::find_if(AdjSet_.begin(), AdjSet_.end(), [](const auto& l) { return !l.empty(); });
        if (lightest == AdjSet_.end()) break;
        Cell* taken = lightest->front();
        lightest->erase(lightest->begin());
        // A candidate listed with one taken neighbour may have two by now. The count only grows
        // during a run, so if a later neighbour lists the cell again it is dropped again.
        if (taken->AdjacentsOpened > 1 || inSet_[static_cast<std::size_t>(taken->index)] != 0) continue;
        whiteCells_.push_back(taken);
        white_[static_cast<std::size_t>(taken->index)] = 1;
        AddToSet(*taken);
        return true;
    }
    OpenBetweenWhiteCells();
    return false;
}

void WeightedMaze::Run(engine::RandomSource& random) {
    if (!SetStart(random)) return;
    // Every call takes a cell never taken before or ends, so this ends within the board's cell count.
    while (FindNext()) {
    }
}

void WeightedMaze::OpenBetweenWhiteCells() {
    std::vector<Cell*> neighbours;
    for (Cell* c : whiteCells_) {
        GetNeighbours(board_, *c, nullptr, nullptr, false, true, neighbours);
        for (Cell* n : neighbours) {
            if (white_[static_cast<std::size_t>(n->index)] != 0) CompareWalls(board_, *c, *n);
        }
    }
}

}  // namespace game::editor
