/*
 * Builds a board in passes: create the cells, link them to their neighbours, then register the
 * walls between linked cells. BuildBoardCells runs the passes, and their order matters, because
 * linking looks cells up on the board and walls are found through the links. Circle boards link
 * cell by cell through SetNeighbours, the other designs through a table of steps. A wall is met
 * from both of its cells, so the passes share a CheckedWallPieces record that keeps the second
 * meeting from adding it again.
 */
#include "board/geometry/BoardBuilder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"

namespace game {

namespace {

// The order in which AdjecentCells lists the present neighbours.
constexpr std::array<Side, kSideCount> kAdjacentOrder = {Side::U,  Side::R,  Side::D,  Side::L,
                                                         Side::UR, Side::RD, Side::DL, Side::LU};

// A wall between the visited cell c and its neighbour n. first and second give the order in which
// the Wall gets its cells, and either of them may be c.
struct WallPlan {
    Cell* first;
    Cell* second;
    Side firstSide;   // the wall piece of the first cell
    Side secondSide;  // the wall piece of the second cell
    Side cSide;       // index field set on cCell
    Side nSide;       // index field set on nCell
};

// Fills plan and returns true, or returns false with plan untouched where the design has no wall
// in direction d. Up and Left put n first, so on a grid the upper or left cell leads whichever
// cell is visited. Diagonal directions put c first, so there the cell visited earlier leads.
bool PlanWall(BoardDesign design, Cell& c, Cell& n, Direction d, WallPlan& plan) {
    const bool circle = design == BoardDesign::Circle;
    switch (d) {
        case Direction::Up:
            if (circle) return false;
            plan = {&n, &c, Side::D, Side::U, Side::U, Side::D};
            return true;
        case Direction::Right:
            plan = {&c, &n, Side::R, Side::L, Side::R, Side::L};
            return true;
        case Direction::Down:
            if (circle) {
                // On a circle n meets c through LU or UR instead of U. UR is taken whenever LU
                // isn't c, so n must already be linked.
                const Side facing = n.CellLU() == &c ? Side::LU : Side::UR;
                plan = {&c, &n, Side::D, facing, Side::D, facing};
                return true;
            }
            plan = {&c, &n, Side::D, Side::U, Side::D, Side::U};
            return true;
        case Direction::Left:
            plan = {&n, &c, Side::R, Side::L, Side::L, Side::R};
            return true;
        case Direction::UpRight:
            plan = circle ? WallPlan{&c, &n, Side::UR, Side::D, Side::UR, Side::D}
                          : WallPlan{&c, &n, Side::UR, Side::DL, Side::UR, Side::DL};
            return true;
        case Direction::RightDown:
            if (circle) return false;
            plan = {&c, &n, Side::RD, Side::LU, Side::RD, Side::LU};
            return true;
        case Direction::DownLeft:
            if (circle) return false;
            plan = {&c, &n, Side::DL, Side::UR, Side::DL, Side::UR};
            return true;
        case Direction::LeftUp:
            plan = circle ? WallPlan{&c, &n, Side::LU, Side::D, Side::LU, Side::D}
                          : WallPlan{&c, &n, Side::LU, Side::RD, Side::LU, Side::RD};
            return true;
        case Direction::NotDefined:
            return false;
    }
    return false;
}

}  // namespace

engine::Status CheckBoardSize(BoardDesign design, int columns, int rows) {
    // For a circle, columns is the number of rings, and rows isn't checked.
    if (design == BoardDesign::Circle) {
        if (columns < 1 || columns > kMaxRings)
            return engine::Fail("a circle board has 1 to " + std::to_string(kMaxRings) + " rings, not " +
                                std::to_string(columns));
        return engine::Status::Ok();
    }
    if (columns < 1 || columns > kMaxColumns)
        return engine::Fail("a board has 1 to " + std::to_string(kMaxColumns) + " columns, not " +
                            std::to_string(columns));
    if (rows < 1 || rows > kMaxRows)
        return engine::Fail("a board has 1 to " + std::to_string(kMaxRows) + " rows, not " +
                            std::to_string(rows));
    return engine::Status::Ok();
}

Cell& GenerateCell(MazeBoard& board, GridPos keyPos, engine::RandomSource& random) {
    Cell& cell = board.AddCell(keyPos);
    for (Side s : kAllSides) {
        if (HasWallSlot(board.LevelBoardDesign, keyPos, s)) cell.AddWall(s);
        if (HasLineSlot(board.LevelBoardDesign, keyPos, s)) cell.lines[SlotIndex(s)].emplace();
    }
    // Weights are drawn in the order cells are generated, so changing that order gives the cells
    // other weights from the same random sequence.
    cell.Weight = random.Range(0, 10);
    return cell;
}

void SetNeighbours(MazeBoard& board, Cell& cCell) {
    const int x = cCell.gridPos.column();
    const int y = cCell.gridPos.row();
    // True if both coordinates are whole numbers: a column of 2.5 equals no integer, so such a
    // cell is looked up by exact position instead.
    const bool whole = static_cast<float>(x) == cCell.gridPos.x && static_cast<float>(y) == cCell.gridPos.y;
    for (Side s : kAllSides) {
        Cell* n = nullptr;
        if (whole) {
            if (const auto at = NeighbourColumnRow(board.LevelBoardDesign, x, y, s))
                n = board.Find(at->column, at->row);
        } else if (const auto pos = NeighbourPosition(board.LevelBoardDesign, cCell.gridPos, s)) {
            n = board.Find(*pos);
        }
        // Null is stored too, so linking a cell again drops a neighbour it no longer has.
        cCell.neighbours[SlotIndex(s)] = n;
    }
    cCell.AdjecentCells.clear();
    for (Side s : kAdjacentOrder) {
        if (Cell* n = cCell.neighbour(s)) cCell.AdjecentCells.push_back(n);
    }
}

void AddToWall(MazeBoard& board, Cell& cCell, Cell& nCell, CheckedWallPieces& CheckedWallObj) {
    AddToWallTowards(board, cCell, nCell, GetDirectionOfNextCell(cCell, nCell), CheckedWallObj);
}

// Registers the wall between two cells once and gives both its index. Say B is right of A: the
// visit from A marks B's L and A's R, and the later visit from B towards Left finds A's R marked
// and returns.
void AddToWallTowards(MazeBoard& board, Cell& cCell, Cell& nCell, Direction towards,
                      CheckedWallPieces& CheckedWallObj) {
    WallPlan plan{};
    if (!PlanWall(board.LevelBoardDesign, cCell, nCell, towards, plan)) return;
    WallObject* firstWall = plan.first->wall(plan.firstSide);
    WallObject* secondWall = plan.second->wall(plan.secondSide);
    // The plan may name either cell first, so its two piece sides are sorted back to nCell and
    // cCell here.
    const bool nFirst = plan.first == &nCell;
    const Side nSide = nFirst ? plan.firstSide : plan.secondSide;
    const Side cSide = nFirst ? plan.secondSide : plan.firstSide;
    if (CheckedWallObj.Contains(nCell, nSide)) return;
    CheckedWallObj.Insert(nCell, nSide);
    CheckedWallObj.Insert(cCell, cSide);
    // The size before the append is the new wall's position. Cells keep this index, which stays
    // valid when AllWalls grows and moves its walls.
    const auto index = static_cast<std::int32_t>(board.AllWalls.size());
    board.AllWalls.emplace_back(plan.first, plan.second, firstWall, secondWall);
    cCell.AllWallIndex[SlotIndex(plan.cSide)] = index;
    nCell.AllWallIndex[SlotIndex(plan.nSide)] = index;
}

namespace {

// On square, hexagon and triangle boards a neighbour's place is the cell's place plus a step that
// depends only on the parities of its column and row: the steps are read once from the geometry for
// each parity, and every cell finds its neighbours by arithmetic on the dense table.
struct ParitySteps {
    // Indexed by column parity, row parity and side; empty where the geometry gives no neighbour.
    std::array<std::optional<ColumnRow>, kSideCount> steps[2][2];

    explicit ParitySteps(BoardDesign design) {
        for (int px = 0; px < 2; ++px) {
            for (int py = 0; py < 2; ++py) {
                // 10 is even, so px and py are the parities of the probed column and row.
                const int x = 10 + px;
                const int y = 10 + py;
                for (Side s : kAllSides) {
                    // Stored as a difference: a neighbour at (12, 10) of the probe (11, 10)
                    // becomes the step (1, 0).
                    if (const auto at = NeighbourColumnRow(design, x, y, s))
                        steps[px][py][SlotIndex(s)] = ColumnRow(at->column - x, at->row - y);
                }
            }
        }
    }
};

// Needs whole-number positions and every cell already on the board, since a cell not found is
// linked as null. That is also how a step over the board's edge ends.
void LinkGridNeighbours(MazeBoard& board) {
    const ParitySteps table(board.LevelBoardDesign);
    for (Cell* cell : board.allCells()) {
        const int x = cell->gridPos.column();
        const int y = cell->gridPos.row();
        // A cell at column 3, row 2 uses steps[1][0], which was probed at (11, 10).
        const auto& steps = table.steps[x & 1][y & 1];
        for (Side s : kAllSides) {
            const auto& step = steps[SlotIndex(s)];
            cell->neighbours[SlotIndex(s)] = step ? board.Find(x + step->column, y + step->row) : nullptr;
        }
        cell->AdjecentCells.clear();
        for (Side s : kAdjacentOrder) {
            if (Cell* n = cell->neighbour(s)) cell->AdjecentCells.push_back(n);
        }
    }
}

}  // namespace

engine::Status BuildBoardCells(MazeBoard& board, BoardDesign design, int columns, int rows,
                               engine::RandomSource& random) {
    // Checked before anything is cleared, so a refused size leaves the present board as it was.
    if (engine::Status size = CheckBoardSize(design, columns, rows); !size) return size;
    board.ClearCells();
    board.LevelBoardDesign = design;
    board.mazeColumns = columns;
    board.mazeRows = rows;
    board.MaskedCellsss.clear();
    board.teleportCells.clear();
    board.teleporterList.clear();
    board.MazeSolution.clear();
    std::size_t cells = 0;
    // A negative row count would turn into a huge size_t, so it counts as 0.
    for (int c = 1; c <= columns; ++c)
        cells += static_cast<std::size_t>(std::max(0, GetMazeRow(design, rows, c)));
    board.ReserveCells(cells);
    // Columns can differ in length, so the grid is reserved for the longest one.
    int longest = 0;
    for (int c = 1; c <= columns; ++c) longest = std::max(longest, GetMazeRow(design, rows, c));
    board.ReserveGrid(columns, longest);
    for (int c = 1; c <= columns; ++c) {
        const int count = GetMazeRow(design, rows, c);
        for (int r = 1; r <= count; ++r) GenerateCell(board, Pos(c, r), random);
    }
    CheckedWallPieces checked(board.CellCount());
    // A hexagon has six sides, each shared by two cells, which makes at most 6 / 2 = 3 walls a
    // cell.
    board.AllWalls.reserve(board.CellCount() * 3);
    if (design == BoardDesign::Circle) {
        for (const auto& cell : board.allCells()) SetNeighbours(board, *cell);
    } else {
        LinkGridNeighbours(board);
    }
    // A pass of its own, since PlanWall reads the neighbour's links as well as the cell's.
    if (design == BoardDesign::Circle) {
        for (const auto& cell : board.allCells()) {
            for (Cell* n : cell->AdjecentCells) AddToWall(board, *cell, *n, checked);
        }
        return engine::Status::Ok();
    }
    // Every side of a grid cell links a different cell, so the side is the direction to it; the walls
    // are registered in the same order as through the adjacent list.
    for (const auto& cell : board.allCells()) {
        for (Side s : kAdjacentOrder) {
            if (Cell* n = cell->neighbour(s)) AddToWallTowards(board, *cell, *n, DirectionOfSide(s), checked);
        }
    }
    return engine::Status::Ok();
}

}  // namespace game
