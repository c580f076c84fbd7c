/*
 * Builds a new board out of the previous one, which stays unchanged. LayOutBoard limits the
 * counts, creates a cell for each position and, when keeping, copies walls and flags from the old
 * cell at the same position. Neighbours and wall pieces are linked once all cells exist.
 * Placements are then looked up by position, because their pointers must lead to cells of the new
 * board and not of the old one.
 */
#include "editor/EditorBoardBuild.h"

#include <algorithm>

#include "board/geometry/BoardBuilder.h"
#include "editor/EditorPlacement.h"

namespace game::editor {

namespace {

// Column by column with rows ascending; on a circle board a column is a ring, so its length
// depends on c.
std::vector<GridPos> Positions(BoardDesign design, int columns, int rows) {
    std::vector<GridPos> out;
    for (int c = 1; c <= columns; ++c) {
        const int count = GetMazeRow(design, rows, c);
        for (int r = 1; r <= count; ++r) out.push_back(Pos(c, r));
    }
    return out;
}

void CopyCell(const Cell& from, Cell& to) {
    for (Side s : kAllSides) {
        // Walls are matched by side and only their active flag is copied; a side without a wall on
        // either cell is skipped.
        const WallObject* old = from.wall(s);
        if (WallObject* w = to.wall(s); w != nullptr && old != nullptr) w->SetActive(old->active);
        const auto& line = from.lines[SlotIndex(s)];
        if (auto& target = to.lines[SlotIndex(s)]; target && line) target->SetActive(line->active);
    }
    to.cellType = from.cellType;
    to.isIce = from.isIce;
    to.Weight = from.Weight;
    to.DngnId = from.DngnId;
}

// Exchanges pointers into another board for this board's cells at the same positions, keeping
// their order.
std::vector<Cell*> Remap(const MazeBoard& board, const std::vector<Cell*>& cells) {
    std::vector<Cell*> out;
    for (const Cell* c : cells) {
        if (Cell* n = board.Find(c->gridPos)) out.push_back(n);
    }
    return out;
}

}  // namespace

void EnableWallOnEnds(Cell& cell) {
    for (Side s : kAllSides) {
        if (cell.neighbour(s) != nullptr) continue;
        if (WallObject* w = cell.wall(s)) w->SetActive(true);
    }
}

EditorLayout LayOutBoard(const MazeBoard& previous, BoardDesign design, int columns, int rows, bool keep,
                         engine::RandomSource& random) {
    if (design == BoardDesign::Circle) {
        columns = std::min(columns, kEditorMaxRings);
    } else {
        columns = std::clamp(columns, 1, kEditorMaxCount);
        rows = std::clamp(rows, 1, kEditorMaxCount);
    }
    EditorLayout out;
    MazeBoard& board = out.board;
    board.LevelBoardDesign = design;
    board.mazeColumns = std::max(0, columns);
    board.mazeRows = rows;
    board.FillLevel = previous.FillLevel;
    board.LevelAlgoType = previous.LevelAlgoType;
    board.CurruntMazeTimer = previous.CurruntMazeTimer;
    board.CurruntMazeDifficulty = previous.CurruntMazeDifficulty;

    const std::vector<GridPos> positions = Positions(design, columns, rows);
    board.ReserveCells(positions.size());
    for (GridPos p : positions) {
        Cell& cell = GenerateCell(board, p, random);
        const Cell* old = keep ? previous.Find(p) : nullptr;
        // Equal positions do not match across designs, so after a change of design every cell
        // counts as new, even with keep set.
        if (old != nullptr && previous.LevelBoardDesign == design) {
            CopyCell(*old, cell);
        } else {
            out.newCells.push_back(&cell);
        }
    }
    // A cell can only be linked to neighbours that exist, so this pass waits for the creation
    // loop, and the wall pass below reads the adjacency of the finished board.
    for (Cell* c : board.allCells()) SetNeighbours(board, *c);
    CheckedWallPieces checked(board.CellCount());
    for (Cell* c : board.allCells()) {
        for (Cell* n : c->AdjecentCells) AddToWall(board, *c, *n, checked);
    }

    // Placements by position: what has no cell any more is left out.
    for (const Enemy& e : previous.EnemyCell) {
        if (Cell* c = board.Find(e.cCell->gridPos)) {
            Enemy moved;
            moved.cCell = c;
            moved.speed = e.speed;
            moved.limitLeft = e.limitLeft;
            moved.limitRight = e.limitRight;
            moved.limitUp = e.limitUp;
            moved.limitDown = e.limitDown;
            board.EnemyCell.push_back(std::move(moved));
        }
    }
    for (const Trap& t : previous.trapList) {
        if (Cell* c = board.Find(t.cell->gridPos)) board.trapList.push_back(Trap{c, t.dir, t.speed, t.delay});
    }
    board.BonusCells = Remap(board, previous.BonusCells);
    if (keep) {
        // Going from 10 columns to 8 can leave a wall in column 8 open towards the lost column 9;
        // this closes it, using the neighbours set above.
        for (Cell* c : board.allCells()) EnableWallOnEnds(*c);
        board.MaskedCellsss = Remap(board, previous.MaskedCellsss);
        for (GridPos p : previous.teleportCells) {
            if (board.Find(p) != nullptr) board.teleportCells.push_back(p);
        }
        board.lastStartPoint = previous.lastStartPoint;
        board.lastStartPoint2 = previous.lastStartPoint2;
        board.lastEndPoint = previous.lastEndPoint;
    }
    return out;
}

}  // namespace game::editor
