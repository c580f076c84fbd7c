/*
 * Turns one swipe into the list of cells the token runs through. Follow loops: it leaves the
 * current cell in direction d, collects the exits of the cell it enters, then handles a
 * teleporter, a single exit or a slide on ice to get the next d, and returns when none of them
 * gives one. The path and position belong to the caller and are updated as the loop goes, so they
 * are valid at each return. The pocket and gate questions are also open to other callers.
 */
#include "play/follow/CorridorFollower.h"

#include <array>
#include <optional>

#include "board/geometry/BoardQueries.h"

namespace game {

namespace {

// The side is kept beside the cell so that Follow can clear its open flag when it drops the exit
// as a pocket.
struct Exit {
    Side side;
    Cell* cell;  // may be none: an open piece without a cell behind it
};

bool IsOddRow(const Cell& c) {
    // Compared with 0 and not 1, because -1 % 2 is -1 in C++ and a negative odd row would be
    // missed.
    return c.gridPos.row() % 2 != 0;
}

Cell* At(const MazeBoard& board, const Cell& c, int dx, int dy) {
    return board.Find(Pos(c.gridPos.column() + dx, c.gridPos.row() + dy));
}

// The side a follower of `d` came in through, which its next cell does not count as an exit.
Side BackSide(Direction d) {
    switch (d) {
        case Direction::Up:
            return Side::D;
        case Direction::Right:
            return Side::L;
        case Direction::Down:
            return Side::U;
        case Direction::Left:
            return Side::R;
        case Direction::UpRight:
            return Side::DL;
        case Direction::RightDown:
            return Side::LU;
        case Direction::DownLeft:
            return Side::UR;
        case Direction::LeftUp:
        case Direction::NotDefined:
            break;
    }
    return Side::RD;
}

// On a ring the way back is not always the side BackSide names, so these extra sides are left out
// too; otherwise the cell just left would look like an exit and turn a corridor into a fork.
bool LeftOutOnCircle(const Cell& next, const Cell& left, Direction d, Side s) {
    switch (d) {
        case Direction::Down:
            // Going inward the way back is one of the outward sides.
            return (s == Side::UR || s == Side::LU) && next.neighbour(s) == &left;
        case Direction::UpRight:
        case Direction::LeftUp:
            // Both outward steps come in through the inward side, which BackSide does not name for
            // them.
            return s == Side::D;
        default:
            return false;
    }
}

constexpr std::array<Side, kSideCount> kExitOrder = {Side::U,  Side::R,  Side::D,  Side::L,
                                                     Side::UR, Side::RD, Side::DL, Side::LU};

// The ways on from `next`, entered from `cell` going `d`: every open side but the one come in through.
void CollectExits(const Cell& next, const Cell& cell, Direction d, bool circle, std::vector<Exit>& exits,
                  std::array<bool, kSideCount>& open) {
    const Side back = BackSide(d);
    exits.clear();
    for (Side s : kExitOrder) {
        // An open side without a cell behind it still counts as an exit here and can make a fork.
        // The open flags are only ever set, so the caller has to pass a cleared array for each
        // cell.
        if (s == back || !next.IsOpen(s)) continue;
        if (circle && LeftOutOnCircle(next, cell, d, s)) continue;
        exits.push_back({s, next.neighbour(s)});
        open[SlotIndex(s)] = true;
    }
}

// The first pair naming the cell decides the jump.
const Teleporter* GateAt(const MazeBoard& board, GridPos p) {
    for (const Teleporter& t : board.teleporterList) {
        if (t.Cell1 == p || t.Cell2 == p) return &t;
    }
    return nullptr;
}

// Out of a teleporter's partner the corridor goes on only when one way leaves it.
std::optional<Direction> OnlyWayFromPartner(const MazeBoard& board, const Cell& partner) {
    const Cell* partnersOwn = board.TeleportMatch(partner);
    Cell* onlyWay = nullptr;
    int ways = 0;
    for (Cell* n : GetNeighbours(board, partner, nullptr, nullptr, false)) {
        // The jump back through the teleporter is not a way on, so it must not be counted.
        if (n == partnersOwn || IsBlockedCells(board, partner, *n)) continue;
        onlyWay = n;
        ++ways;
    }
    // With no way or with two, the move ends on the partner and the player chooses the next
    // direction.
    if (ways != 1) return std::nullopt;
    return GetDirectionOfNextCell(partner, *onlyWay);
}

// At a fork or a dead end only ice carries the token on: straight on while the way ahead is open, and on
// a ring's outward step to the one outward side that is open.
std::optional<Direction> SlideOn(const Cell& next, Direction d, Side side, bool circle,
                                 const std::array<bool, kSideCount>& open) {
    if (!next.isIce) return std::nullopt;
    if (circle && (d == Direction::UpRight || d == Direction::LeftUp)) {
        const bool ur = next.IsOpen(Side::UR);
        const bool lu = next.IsOpen(Side::LU);
        // With both outward sides open the choice would be arbitrary, and with neither there is
        // nowhere to go, so the slide ends.
        if (ur == lu) return std::nullopt;
        return ur ? Direction::UpRight : Direction::LeftUp;
    }
    // Tests the collected flags instead of IsOpen, so that ice does not carry the token into a
    // pocket Follow has just dropped.
    if (!open[SlotIndex(side)]) return std::nullopt;
    return d;
}

}  // namespace

// Odd rows sit half a cell to the left of even ones in the column arithmetic, so the diagonal
// offsets depend on the row. UpRight from column 3, row 2 leads to column 4, row 3; from column 3,
// row 3 it leads to column 3, row 4. Ring cells differ in number and width, so circle boards
// follow the cell's own links, except for Up, which uses grid arithmetic on every board.
Cell* NextCellOf(const MazeBoard& board, const Cell& cell, Direction d) {
    const bool circle = board.LevelBoardDesign == BoardDesign::Circle;
    const bool odd = IsOddRow(cell);
    switch (d) {
        case Direction::Up:
            return At(board, cell, 0, 1);
        case Direction::Right:
            return circle ? cell.CellR() : At(board, cell, 1, 0);
        case Direction::Down:
            return circle ? cell.CellD() : At(board, cell, 0, -1);
        case Direction::Left:
            return circle ? cell.CellL() : At(board, cell, -1, 0);
        case Direction::UpRight:
            return circle ? cell.CellUR() : At(board, cell, odd ? 0 : 1, 1);
        case Direction::RightDown:
            return circle ? cell.CellRD() : At(board, cell, odd ? 0 : 1, -1);
        case Direction::DownLeft:
            return circle ? cell.CellDL() : At(board, cell, odd ? -1 : 0, -1);
        case Direction::LeftUp:
            return circle ? cell.CellLU() : At(board, cell, odd ? -1 : 0, 1);
        case Direction::NotDefined:
            break;
    }
    return nullptr;
}

// Holds the board by reference, so the board has to outlive the follower.
CorridorFollower::CorridorFollower(const MazeBoard& board, CoinHooks coins)
    : board_(board), coins_(std::move(coins)) {}

bool CorridorFollower::isTeleporterGate(const Cell& c) const {
    for (const Teleporter& t : board_.teleporterList) {
        if (t.Cell1 == c.gridPos || t.Cell2 == c.gridPos) return true;
    }
    return false;
}

bool CorridorFollower::havePathAhead(const Cell* nc) const {
    if (nc == nullptr) return false;
    if (PossibleWaysCount(*nc) > 1) return true;
    if (nc->gridPos == board_.lastEndPoint) return true;
    if (board_.isBonusLevel && coins_.HaveBonusCoinInCell && coins_.HaveBonusCoinInCell(*nc)) return true;
    return isTeleporterGate(*nc);
}

bool CorridorFollower::IsSinglePath(const Cell& checkingCell) const {
    std::vector<const Cell*> ways;
    for (Side s : kExitOrder) {
        if (checkingCell.IsOpen(s)) ways.push_back(checkingCell.neighbour(s));
    }
    // Pockets are dropped only on triangle boards: three open sides with one leading into a pocket
    // leave two ways, which is still a single path. An open side without a cell is a null entry,
    // and havePathAhead rejects it as well.
    if (board_.LevelBoardDesign == BoardDesign::Triangle && ways.size() >= 2) {
        std::erase_if(ways, [this](const Cell* c) { return !havePathAhead(c); });
    }
    return ways.size() < 3;
}

void CorridorFollower::GetMovePath(Direction MoveDirection, GridPos& position, std::vector<Cell*>& path,
                                   bool opponent) const {
    Side side{};
    if (!SideOfDirection(MoveDirection, side)) return;
    Follow(MoveDirection, position, path, opponent, true);
}

// Each round either adds a cell that was not yet entered or returns, so the loop is bounded by the
// number of cells. After a round, position is the last cell in path.
void CorridorFollower::Follow(Direction direction, GridPos& position, std::vector<Cell*>& path, bool opponent,
                              bool isfirstIteration) const {
    const bool circle = board_.LevelBoardDesign == BoardDesign::Circle;
    const bool triangle = board_.LevelBoardDesign == BoardDesign::Triangle;
    CellSet entered(board_.CellCount());
    // Cells the caller already put in path count as entered, so a move appended to an earlier
    // stretch stops before crossing it.
    for (const Cell* c : path) entered.Insert(c);

    Direction d = direction;
    bool first = isfirstIteration;
    std::vector<Exit> exits;
    while (true) {
        const Cell* cell = board_.Find(position);
        Side side{};
        if (cell == nullptr || !SideOfDirection(d, side) || !cell->IsOpen(side)) return;
        // The end cell is added by the round that reaches it, and the move stops here on the next
        // one. Only the first step of a move on a bonus level may leave it.
        if (position == board_.lastEndPoint && !(first && board_.isBonusLevel)) return;
        Cell* next = NextCellOf(board_, *cell, d);
        if (next == nullptr || entered.Contains(next)) return;

        std::array<bool, kSideCount> open{};
        // Must run before d changes: which side is the way back depends on the direction of entry.
        CollectExits(*next, *cell, d, circle, exits, open);

        path.push_back(next);
        entered.Insert(next);
        position = next->gridPos;
        first = false;

        if (const Teleporter* gate = GateAt(board_, next->gridPos)) {
            Cell* partner = board_.Find(gate->Cell1 == next->gridPos ? gate->Cell2 : gate->Cell1);
            if (partner == nullptr || entered.Contains(partner)) return;
            position = partner->gridPos;
            path.push_back(partner);
            entered.Insert(partner);
            // Only the player's token collects, and only on the partner cell, where the jump sets
            // it down.
            if (!opponent && coins_.CheckForCoin) coins_.CheckForCoin(*partner);
            const std::optional<Direction> onward = OnlyWayFromPartner(board_, *partner);
            if (!onward) return;
            d = *onward;
            continue;
        }

        // A lone exit is kept even if it leads into a pocket, so the token can still enter one
        // when there is nothing else. With two exits, one of them a pocket, the corridor goes on
        // through the other; if both are pockets, only ice can carry the token further.
        if (triangle && exits.size() > 1) {
            std::erase_if(exits, [&](const Exit& e) {
                if (havePathAhead(e.cell)) return false;
                open[SlotIndex(e.side)] = false;
                return true;
            });
        }

        if (exits.size() == 1) {
            d = DirectionOfSide(exits.front().side);
            // Where the ring has no cell on the UR link, the outward step is taken through LU
            // instead.
            if (circle && d == Direction::UpRight && next->CellUR() == nullptr) d = Direction::LeftUp;
            continue;
        }
        const std::optional<Direction> slide = SlideOn(*next, d, side, circle, open);
        if (!slide) return;
        d = *slide;
    }
}

}  // namespace game
