#pragma once
// Read-only questions about a built board: neighbours (with ice slides and teleporters), whether two cells
// are separated, the open ways of a cell, directions between cells and the start points.

#include <span>
#include <vector>

#include "board/model/MazeBoard.h"

namespace game {

// Membership of cells by their index on one board; what the searches use in place of lists.
class CellSet {
public:
    CellSet() = default;
    explicit CellSet(std::size_t cellCount) : member_(cellCount, 0) {}
    void Reset(std::size_t cellCount) {
        member_.assign(cellCount, 0);
        count_ = 0;
    }
    bool Contains(const Cell* c) const {
        return c != nullptr && static_cast<std::size_t>(c->index) < member_.size() && member_[c->index] != 0;
    }
    void Insert(const Cell* c) {
        if (c == nullptr || c->index < 0 || Contains(c)) return;
        const auto at = static_cast<std::size_t>(c->index);
        if (at >= member_.size()) member_.resize(at + 1, 0);
        member_[at] = 1;
        ++count_;
    }
    void Erase(const Cell* c) {
        if (Contains(c)) {
            member_[c->index] = 0;
            --count_;
        }
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::vector<unsigned char> member_;
    std::size_t count_ = 0;
};

// The neighbours a search may step to from curCell: the teleport partner first (unfiltered), then each
// adjacent cell, or where an ice slide through it ends unless ignoreice. A candidate is kept only when it
// is in cellDictionary and in unvisited (each when given) and not already listed.
std::vector<Cell*> GetNeighbours(const MazeBoard& board, const Cell& curCell, const CellSet* cellDictionary,
                                 const CellSet* unvisited, bool ignoreice);
// The same into a caller's buffer, for the searches' inner loops.
void GetNeighboursInto(const MazeBoard& board, const Cell& curCell, const CellSet* cellDictionary,
                       const CellSet* unvisited, bool ignoreice, std::vector<Cell*>& out);

// Where a slide from curCell into the ice cell stops.
Cell* IceSlideEnd(const MazeBoard& board, const Cell& curCell, Cell& iceCell);

// Masked cells are blocked from everything; teleport partners never are; otherwise the wall between them
// decides, and cells without a shared wall are blocked.
bool IsBlockedCells(const MazeBoard& board, const Cell& c1, const Cell& c2);

// The neighbours behind c's open sides, in the side order UR, R, RD, D, DL, L, LU, U.
std::vector<Cell*> PossibleWaysForCell(const Cell& c);
int PossibleWaysCount(const Cell& c);

Direction GetDirectionOfNextCell(const Cell& c, const Cell& nc);
Cell* GetCellByDirection(const Cell& c, Direction direction);
GridPos GetStartPoint(const MazeBoard& board, StartPoint s);

// Cells of the path with more than two open ways: the junctions where a new swipe is needed.
int GetRemainingMoves(std::span<Cell* const> path);
bool isAIFirstMove(const MazeBoard& board);

}  // namespace game
