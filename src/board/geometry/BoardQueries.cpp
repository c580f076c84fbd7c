/*
 * Answers movement questions about a board without changing it: where one move leads, whether a
 * step is blocked, and which way a cell lies. GetNeighboursInto gathers the destinations and hands
 * icy neighbours to IceSlideEnd, which finds the direction once and then steps cell by cell,
 * asking IsBlockedCells before each step. Counting ways works from a cell's open sides and links
 * alone, and GetRemainingMoves builds on that count.
 */
#include "board/geometry/BoardQueries.h"

#include <algorithm>

namespace game {

namespace {

// The order matters when two sides link to the same cell: the earlier entry decides the direction.
constexpr std::array<Side, kSideCount> kLinkPriority = {Side::LU, Side::DL, Side::L, Side::RD,
                                                        Side::D,  Side::UR, Side::R, Side::U};
constexpr std::array<Side, kSideCount> kWayOrder = {Side::UR, Side::R, Side::RD, Side::D,
                                                    Side::DL, Side::L, Side::LU, Side::U};

// A null set means no filter. The final search keeps duplicates out, since a slide may end on a
// cell that is already listed.
bool Accepts(const Cell* candidate, const CellSet* cellDictionary, const CellSet* unvisited,
             const std::vector<Cell*>& out) {
    if (candidate == nullptr) return false;
    if (cellDictionary != nullptr && !cellDictionary->Contains(candidate)) return false;
    if (unvisited != nullptr && !unvisited->Contains(candidate)) return false;
    return std::find(out.begin(), out.end(), candidate) == out.end();
}

}  // namespace

Cell* IceSlideEnd(const MazeBoard& board, const Cell& curCell, Cell& iceCell) {
    const Direction d = GetDirectionOfNextCell(curCell, iceCell);
    const Cell* prev = &curCell;
    Cell* next = &iceCell;
    const Cell* end = board.EndCell();
    // A straight run never passes more cells than the board has.
    for (std::size_t steps = 0; steps <= board.CellCount(); ++steps) {
        // The step is tested before it is taken, so a wall stops the slide on the cell in front of
        // it. From A over ice B and C to plain D the result is D; with a wall between C and D it
        // is C, and with one between A and B it is A itself.
        if (next == nullptr || IsBlockedCells(board, *prev, *next)) return const_cast<Cell*>(prev);
        if (!next->isIce || next == end) return next;
        prev = next;
        next = GetCellByDirection(*next, d);
    }
    return const_cast<Cell*>(prev);
}

void GetNeighboursInto(const MazeBoard& board, const Cell& curCell, const CellSet* cellDictionary,
                       const CellSet* unvisited, bool ignoreice, std::vector<Cell*>& out) {
    // Clearing keeps the vector's capacity, so a caller that reuses one buffer avoids repeated
    // allocation.
    out.clear();
    if (!board.teleporterList.empty()) {
        // The partner is added directly, ahead of the adjacent cells, so neither set filters it.
        if (Cell* partner = board.TeleportMatch(curCell)) out.push_back(partner);
    }
    for (Cell* adjacent : curCell.AdjecentCells) {
        Cell* candidate = adjacent;
        if (adjacent->isIce && !ignoreice) candidate = IceSlideEnd(board, curCell, *adjacent);
        // For ice, the sets are checked against the cell where the slide ends, not the one it
        // enters.
        if (Accepts(candidate, cellDictionary, unvisited, out)) out.push_back(candidate);
    }
}

std::vector<Cell*> GetNeighbours(const MazeBoard& board, const Cell& curCell, const CellSet* cellDictionary,
                                 const CellSet* unvisited, bool ignoreice) {
    std::vector<Cell*> out;
    GetNeighboursInto(board, curCell, cellDictionary, unvisited, ignoreice, out);
    return out;
}

bool IsBlockedCells(const MazeBoard& board, const Cell& c1, const Cell& c2) {
    if (c1.IsMasked() || c2.IsMasked()) return true;
    // A teleporter jump from c1 to c2 ignores walls, but a masked cell at either end has already
    // ruled it out.
    if (!board.teleporterList.empty() && board.TeleportMatch(c1) == &c2) return false;
    const Wall* wall = board.WallBetween(c1, c2);
    // The wall may be recorded under either order of the two cells. If neither finds one, the
    // cells count as blocked.
    if (wall == nullptr) wall = board.WallBetween(c2, c1);
    return wall == nullptr || !wall->IsOpen();
}

std::vector<Cell*> PossibleWaysForCell(const Cell& c) {
    std::vector<Cell*> ways;
    for (Side s : kWayOrder) {
        if (c.IsOpen(s) && c.neighbour(s) != nullptr) ways.push_back(c.neighbour(s));
    }
    return ways;
}

// Same test as PossibleWaysForCell, without building a vector.
int PossibleWaysCount(const Cell& c) {
    int count = 0;
    for (Side s : kWayOrder) count += (c.IsOpen(s) && c.neighbour(s) != nullptr) ? 1 : 0;
    return count;
}

Direction GetDirectionOfNextCell(const Cell& c, const Cell& nc) {
    for (Side s : kLinkPriority) {
        if (c.neighbour(s) == &nc) return DirectionOfSide(s);
    }
    Direction result = Direction::NotDefined;
    // Without a direct link, follows each side in a straight line until it meets nc. A later hit
    // replaces an earlier one, except that a hit on L ends the search; with no hit the result
    // stays NotDefined.
    for (Side s : kClockwiseSides) {
        const Cell* at = &c;
        bool hit = false;
        // A ray either leaves the board, comes back round to c, or lands on nc; the cap is only a guard.
        for (int steps = 0; steps < 1 << 20; ++steps) {
            const Cell* step = at->neighbour(s);
            if (step == nullptr) break;
            if (step == &nc) {
                hit = true;
                break;
            }
            if (step == &c) {
                hit = &nc == &c;
                break;
            }
            at = step;
        }
        if (hit) {
            result = DirectionOfSide(s);
            if (s == Side::L) break;
        }
    }
    return result;
}

Cell* GetCellByDirection(const Cell& c, Direction direction) {
    Side s{};
    return SideOfDirection(direction, s) ? c.neighbour(s) : nullptr;
}

GridPos GetStartPoint(const MazeBoard& board, StartPoint s) {
    return s == StartPoint::Player ? board.lastStartPoint : board.lastStartPoint2;
}

int GetRemainingMoves(std::span<Cell* const> path) {
    int junctions = 0;
    for (const Cell* c : path) {
        // A corridor cell has two ways, in and out, so only a third makes a choice. Cells with 1,
        // 2, 3 and 4 ways count as 2 junctions; null entries are skipped.
        if (c != nullptr && PossibleWaysCount(*c) > 2) ++junctions;
    }
    return junctions;
}

// Compares positions rather than counting moves, so it is true right after PlaceOpponentStartPoint
// and again whenever the opponent stands on its start.
bool isAIFirstMove(const MazeBoard& board) {
    return board.currentSelectedOpponentPos == board.lastStartPoint2;
}

}  // namespace game
