/*
 * Reworks a list of cell pointers in place, in three independent passes: filling slides, trimming
 * the length and removing loops. Each leaves the cells themselves alone and changes only which
 * pointers the path holds. Cells are compared by address, so the path must point into the same
 * board as the neighbour lookups.
 */
#include "play/hint/HintPath.h"

#include <algorithm>

#include "board/geometry/BoardQueries.h"

namespace game::hint_path {

namespace {

bool Adjacent(const Cell& c, const Cell* n) {
    return std::find(c.AdjecentCells.begin(), c.AdjecentCells.end(), n) != c.AdjecentCells.end();
}

// The cells strictly between c and n on the straight line from c; empty when the line never reaches n.
std::vector<Cell*> CellsBetween(Cell& c, Cell& n) {
    std::vector<Cell*> between;
    const Direction d = GetDirectionOfNextCell(c, n);
    if (d == Direction::NotDefined) return between;
    Cell* at = GetCellByDirection(c, d);
    // Coming back to c ends the walk too, since a line that closes on itself would otherwise never
    // stop.
    while (at != nullptr && at != &n && at != &c) {
        between.push_back(at);
        at = GetCellByDirection(*at, d);
    }
    // The line ran out or came round without meeting n, so the cells gathered are no slide between
    // the two.
    if (at != &n) between.clear();
    return between;
}

// The slide continues only if the cell straight beyond the ice exists and is among the ways open
// from the ice; a wall or the board's edge ends it.
bool SlideGoesOn(const Cell& from, Cell& ice) {
    if (!ice.isIce) return false;
    const Direction d = GetDirectionOfNextCell(from, ice);
    const Cell* beyond = GetCellByDirection(ice, d);
    if (beyond == nullptr) return false;
    const std::vector<Cell*> ways = PossibleWaysForCell(ice);
    return std::find(ways.begin(), ways.end(), beyond) != ways.end();
}

}  // namespace

// With B and C on the line between them, A, D becomes A, B, C, D. A pair with a null cell, or one
// that no straight line joins, stays as it was.
void FillSlideGaps(std::vector<Cell*>& path, const CellTest& isTeleporterGate) {
    std::vector<Cell*> filled;
    filled.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        Cell* c = path[i];
        filled.push_back(c);
        if (i + 1 == path.size() || c == nullptr || path[i + 1] == nullptr) continue;
        Cell* n = path[i + 1];
        if (Adjacent(*c, n) || isTeleporterGate(*c)) continue;
        const std::vector<Cell*> between = CellsBetween(*c, *n);
        filled.insert(filled.end(), between.begin(), between.end());
    }
    path = std::move(filled);
}

void ApplyLengthRule(std::vector<Cell*>& path, int minMoves, const CellTest& isCorridor) {
    // One more than the moves, for the starting cell: 3 moves keep 4 cells. A negative minimum
    // counts as 0.
    const std::size_t keep = static_cast<std::size_t>(std::max(minMoves, 0)) + 1;
    if (path.size() <= keep) return;
    std::vector<Cell*> kept(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(keep));
    for (std::size_t i = keep; i < path.size(); ++i) {
        Cell* p = kept.back();
        Cell* n = path[i];
        // Added before it is tested, so the cell that ends the run is part of the result: with 4
        // cells kept and path[4] an ordinary junction, the path ends with 5.
        kept.push_back(n);
        const bool goesOn = isCorridor(*n) || (p != nullptr && SlideGoesOn(*p, *n));
        if (!goesOn) break;
    }
    path = std::move(kept);
}

// A, B, C, B, D becomes A, B, D: the erase starts at the first B and stops short of the last, so
// one B remains. The scan then starts over because the indexes have moved; every cut shortens the
// path, so the loop ends.
void CutLoops(std::vector<Cell*>& path) {
    bool cut = true;
    while (cut) {
        cut = false;
        for (std::size_t i = 0; i < path.size() && !cut; ++i) {
            for (std::size_t j = path.size() - 1; j > i; --j) {
                if (path[j] != path[i]) continue;
                path.erase(path.begin() + static_cast<std::ptrdiff_t>(i),
                           path.begin() + static_cast<std::ptrdiff_t>(j));
                cut = true;
                break;
            }
        }
    }
}

}  // namespace game::hint_path
