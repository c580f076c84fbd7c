/*
 * Works out which cells an enemy may walk, which one it steps to next and where a cannon's shot
 * stops, from the board's cells and walls alone. GetEnemyArea turns an enemy's limits into a list
 * of cells, while ChooseEnemyStep looks at the enemy's availableCell map and not at the limits, so
 * an area binds the enemy only once it has been put there. The functions return their answers and
 * leave board, enemy and trap unchanged; a random step does advance the random source.
 */
#include "board/geometry/HazardRules.h"

#include <algorithm>

#include "board/geometry/BoardGeometry.h"

namespace game {

int WrapRingPlace(int place, int n) {
    if (n <= 0) return place;
    // The remainder of a negative number is negative in C++, hence the second round. On a ring of
    // 6, place 0 becomes (-1 + 6) % 6 + 1 = 6, and place 7 becomes 1.
    return ((place - 1) % n + n) % n + 1;
}

bool HasEnemyArea(const Enemy& e) {
    return !(e.limitLeft == -1 && e.limitRight == -1 && e.limitUp == -1 && e.limitDown == -1);
}

int EnemyRowSpan(const MazeBoard& board) {
    if (board.LevelBoardDesign != BoardDesign::Circle) return std::max(board.mazeRows, 0);
    int widest = 0;
    for (int ring = 1; ring <= board.mazeColumns; ++ring) widest = std::max(widest, CircleRingSize(ring));
    return widest;
}

int ClampEnemyLimit(long long limit, int span) {
    // This test has to come before the clamp, which would turn "unbounded" into a reach of 0. With
    // a span of 8, a limit of 20 becomes 8 and -5 becomes 0.
    if (limit == -1) return -1;
    return static_cast<int>(std::clamp<long long>(limit, 0, std::max(span, 0)));
}

std::vector<Cell*> GetEnemyArea(const MazeBoard& board, const Enemy& e) {
    std::vector<Cell*> area;
    // An empty list means "no bounds" to the caller, so it is returned only for an enemy without a
    // cell or without limits.
    if (e.cCell == nullptr || !HasEnemyArea(e)) return area;
    const int x = e.cCell->gridPos.column();
    const int y = e.cCell->gridPos.row();
    // Limits come from files; whatever they say, the walk stays on the board's own columns and rows
    // (on a ring, one turn of the widest ring covers every place).
    const int columnSpan = std::max(board.mazeColumns, 0);
    const int rowSpan = EnemyRowSpan(board);
    const int left = ClampEnemyLimit(e.limitLeft, columnSpan);
    const int right = ClampEnemyLimit(e.limitRight, columnSpan);
    const int down = ClampEnemyLimit(e.limitDown, rowSpan);
    const int up = ClampEnemyLimit(e.limitUp, rowSpan);
    // Both ends are inclusive. An enemy in column 2 with a left limit of 3 starts at column 0, not
    // -1.
    const int fromColumn = std::max(0, left == -1 ? 0 : x - left);
    const int toColumn = std::min(columnSpan, right == -1 ? board.mazeColumns : x + right);
    const bool ring = board.LevelBoardDesign == BoardDesign::Circle;
    // Rows may run below 1 or past the end on a ring, because WrapRingPlace folds them back later.
    // From place 1 with a down limit of 2 on a ring of 12, the walk starts at -1 and takes in
    // places 11 and 12. Cutting at 0, as the other designs do, would lose them.
    int fromRow = down == -1 ? 0 : y - down;
    int toRow = up == -1 ? board.mazeRows : y + up;
    if (ring) {
        fromRow = std::max(fromRow, y - rowSpan);
        toRow = std::min(toRow, y + rowSpan);
    } else {
        fromRow = std::max(fromRow, 0);
        toRow = std::min(toRow, rowSpan);
    }
    // Wrapped rows and the mapping between rings of different size can reach one cell several
    // times; this set keeps it in the list once.
    CellSet seen(board.CellCount());
    const auto add = [&](int column, int row) {
        Cell* cell = board.Find(column, row);
        if (cell == nullptr || seen.Contains(cell)) return;
        seen.Insert(cell);
        area.push_back(cell);
    };
    const bool circle = board.LevelBoardDesign == BoardDesign::Circle;
    const int ownCount = GetMazeRow(board.LevelBoardDesign, board.mazeRows, x);
    for (int c = fromColumn; c <= toColumn; ++c) {
        const int n = GetMazeRow(board.LevelBoardDesign, board.mazeRows, c);
        for (int i = fromRow; i <= toRow; ++i) {
            if (!circle) {
                add(c, i);
            } else if (n > ownCount) {
                add(c, WrapRingPlace(2 * i - 1, n));
                add(c, WrapRingPlace(2 * i, n));
            } else if (n < ownCount) {
                add(c, WrapRingPlace(i / 2, n));
                add(c, WrapRingPlace(i / 2 + 1, n));
            } else {
                add(c, WrapRingPlace(i, n));
            }
        }
    }
    // A bounded enemy walks from its own cell even when its rectangle misses it; an empty area would
    // read as no bounds at all.
    if (!seen.Contains(e.cCell)) area.insert(area.begin(), e.cCell);
    return area;
}

// The direction is that of the step just made, so the answer lies on the opposite side. Ring cells
// have two outer sides, LU and UR, and one inner side, D: a step down is undone through LU, and
// both UpRight and LeftUp are undone through D. Walls are not looked at here; the caller has to
// check them.
Cell* CellBehind(const MazeBoard& board, const Cell& c, Direction dir) {
    const bool circle = board.LevelBoardDesign == BoardDesign::Circle;
    switch (dir) {
        case Direction::Up:
            return c.neighbour(Side::D);
        case Direction::Right:
            return c.neighbour(Side::L);
        case Direction::Down:
            return c.neighbour(circle ? Side::LU : Side::U);
        case Direction::Left:
            return c.neighbour(Side::R);
        case Direction::UpRight:
            return c.neighbour(circle ? Side::D : Side::DL);
        case Direction::RightDown:
            return c.neighbour(Side::LU);
        case Direction::DownLeft:
            return c.neighbour(Side::UR);
        case Direction::LeftUp:
            return c.neighbour(circle ? Side::D : Side::RD);
        case Direction::NotDefined:
            break;
    }
    return nullptr;
}

Cell* ChooseEnemyStep(const MazeBoard& board, const Enemy& e, engine::RandomSource& random) {
    if (e.cCell == nullptr) return nullptr;
    const Cell& here = *e.cCell;
    CellSet inArea;
    const bool bounded = !e.availableCell.empty();
    // An empty map stands for an enemy free to roam, so no filter is passed on, rather than an
    // empty set that would contain no cell.
    if (bounded) {
        inArea.Reset(board.CellCount());
        for (const auto& [pos, cell] : e.availableCell) inArea.Insert(cell);
    }
    Cell* behind = CellBehind(board, here, e.dir);
    std::vector<Cell*> candidates;
    for (Cell* n : GetNeighbours(board, here, bounded ? &inArea : nullptr, nullptr, false)) {
        // The cell behind is held back here so that the enemy turns round only when nothing else
        // is open.
        if (n != behind && !IsBlockedCells(board, here, *n)) candidates.push_back(n);
    }
    // The random source is asked only when there is something to choose from, so a dead end uses
    // up no random number.
    if (!candidates.empty())
        return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    // Turning back goes only where a step could go: through an open side, inside the area.
    if (behind != nullptr && (!bounded || inArea.Contains(behind)) && !IsBlockedCells(board, here, *behind))
        return behind;
    return nullptr;
}

// The side is written only when the result is true. It is opposite to the named direction: Up
// fires towards D, and Right and T_Right_Left both fire towards L.
bool CannonTravelSide(TrapDirection dir, Side& side) {
    switch (dir) {
        case TrapDirection::Up:
            side = Side::D;
            return true;
        case TrapDirection::Right:
        case TrapDirection::T_Right_Left:
            side = Side::L;
            return true;
        case TrapDirection::Down:
            side = Side::U;
            return true;
        case TrapDirection::Left:
        case TrapDirection::T_Left_Right:
            side = Side::R;
            return true;
        case TrapDirection::UpRight:
            side = Side::DL;
            return true;
        case TrapDirection::RightDown:
            side = Side::LU;
            return true;
        case TrapDirection::DownLeft:
            side = Side::UR;
            return true;
        case TrapDirection::LeftUp:
            side = Side::RD;
            return true;
        default:
            return false;
    }
}

Cell* CannonTargetCell(const MazeBoard& board, const Trap& trap, Side& side) {
    if (trap.cell == nullptr || !CannonTravelSide(trap.dir, side)) return nullptr;
    Cell* cell = trap.cell;
    // A ring open all round would never meet a wall; no walk is longer than the board.
    for (std::size_t steps = 0; steps <= board.CellCount(); ++steps) {
        // A side that is not open ends the walk, but it counts as a target only if a wall is
        // there; otherwise the shot has none. With two open cells before a closed one, the third
        // cell is returned.
        if (!cell->IsOpen(side)) return cell->wall(side) ? cell : nullptr;
        Cell* next = cell->neighbour(side);
        if (next == nullptr) return nullptr;
        cell = next;
    }
    return nullptr;
}

}  // namespace game
