/*
 * Paints blocks of cells as regions on a level board and generates the maze inside them.
 * PlaceDngnOnThisCell and RemoveDngnFromThisCell edit the region list, CreateMaze resets cells and
 * walls, and MazeGenerateAlgo carves the regions, joins them and grades the result. They share the
 * EditorMaze record, which carries the regions, tints, next algorithm and last grade from one run
 * to the next.
 */
#include "board/solver/EditorMaze.h"

#include <algorithm>

#include "board/queries/EditorQueries.h"

namespace game::editor {

namespace {

// Position p of a ring of n cells, wrapped round: above n it comes round once or twice, 0 is the last.
int WrapOnRing(int p, int n) {
    // Positions count from 1. With n = 12, 14 becomes 2, 36 becomes 24 and then 12, and 0 becomes
    // 12; a p above 3n would stay out of range.
    if (p > n) p -= n;
    if (p > n) p -= n;
    if (p == 0) p = n;
    return p;
}

// The positions of ring `ring` that row i of a block started on a ring of baseLength cells covers.
std::vector<int> RingRows(int i, int baseLength, int ringLength) {
    // From a ring of 8, row 3 covers 6 and 5 on a ring of 16, and 1 and 2 on a ring of 4. Row 1 on
    // the shorter ring gives 0, which WrapOnRing turns into the last position.
    if (ringLength == baseLength) return {i};
    if (ringLength > baseLength) return {2 * i, 2 * i - 1};
    return {i / 2, i / 2 + 1};
}

bool Holds(const CellList& cells, const Cell* c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

}  // namespace

std::string CellObjectName(const Cell& c) {
    return std::to_string(c.gridPos.column()) + "-" + std::to_string(c.gridPos.row());
}

std::vector<Cell*> DngnBlock(const MazeBoard& board, const Cell& c, int columns, int rows) {
    const int x = c.gridPos.column();
    const int y = c.gridPos.row();
    std::vector<Cell*> block;
    const auto add = [&block](Cell* cell) {
        // Wrapping and shorter rings can yield a cell twice: rows 2 and 3 both map to positions 1
        // and 2 of a shorter ring.
        if (!Holds(block, cell)) block.push_back(cell);
    };
    if (board.LevelBoardDesign != BoardDesign::Circle) {
        for (int col = x; col < x + columns; ++col) {
            for (int row = y; row < y + rows; ++row) {
                Cell* cell = board.Find(col, row);
                if (cell == nullptr) return {};
                add(cell);
            }
        }
        return block;
    }
    const int baseLength = GetMazeRow(board, x);
    for (int ring = x; ring < x + columns; ++ring) {
        const int length = GetMazeRow(board, ring);
        if (length == 0) return {};
        for (int i = y; i < y + rows; ++i) {
            for (int p : RingRows(i, baseLength, length)) {
                Cell* cell = board.Find(ring, WrapOnRing(p, length));
                if (cell == nullptr) return {};
                add(cell);
            }
        }
    }
    return block;
}

bool PlaceDngnOnThisCell(MazeBoard& board, EditorMaze& maze, Cell& c, engine::RandomSource& random) {
    if (maze.dngnColmns <= 0 || maze.dngnRows <= 0) return false;
    const std::vector<Cell*> block = DngnBlock(board, c, maze.dngnColmns, maze.dngnRows);
    if (block.empty()) return false;
    // Checked for the whole block before anything is written, so a refused overlap leaves no
    // half-painted region.
    if (std::any_of(block.begin(), block.end(), [](const Cell* b) { return !b->DngnId.empty(); }))
        return false;
    RegionTint tint;
    tint.r = random.Value();
    tint.g = random.Value();
    tint.b = random.Value();
    tint.a = 0.6f;
    const std::string id = CellObjectName(c);
    CellList region;
    for (Cell* b : block) {
        if (b->cellType != 0) continue;
        region.push_back(b);
        b->DngnId = id;
        if (!b->isIce) maze.tints[b->index] = tint;
    }
    if (region.empty()) return false;
    maze.Dongeons.push_back(std::move(region));
    return true;
}

bool RemoveDngnFromThisCell(MazeBoard& board, EditorMaze& maze, Cell& c) {
    (void)board;
    // The rest region is in this list too; its cells were given no id or tint, so the clearing
    // below changes nothing on them.
    const auto it = std::find_if(maze.Dongeons.begin(), maze.Dongeons.end(),
                                 [&c](const CellList& region) { return Holds(region, &c); });
    if (it == maze.Dongeons.end()) return false;
    for (Cell* cell : *it) {
        cell->DngnId.clear();
        if (!cell->isIce) maze.tints.erase(cell->index);
    }
    maze.Dongeons.erase(it);
    return true;
}

void CreateMaze(MazeBoard& board, EditorMaze& maze, engine::RandomSource& random) {
    board.EnemyCell.clear();
    board.trapList.clear();
    maze.lastSolve.markers.clear();
    for (Cell* c : board.allCells()) {
        c->cellType = 0;
        for (Side s : kAllSides) {
            if (WallObject* w = c->wall(s)) w->SetActive(true);
            if (auto& line = c->lines[SlotIndex(s)]) line->SetActive(false);
        }
    }
    // Must follow the first pass, which resets every cell, masked ones included, to type 0 with
    // its walls up.
    for (Cell* c : board.MaskedCellsss) {
        c->cellType = 1;
        for (Side s : kAllSides) {
            if (WallObject* w = c->wall(s)) w->SetActive(false);
        }
    }
    MazeGenerateAlgo(board, maze, false, random);
}

void MazeGenerateAlgo(MazeBoard& board, EditorMaze& maze, bool OnlyDongeon, engine::RandomSource& random) {
    if (!OnlyDongeon) {
        CellSet inRegion(board.CellCount());
        for (const CellList& region : maze.Dongeons) {
            for (const Cell* c : region) inRegion.Insert(c);
        }
        CellList rest;
        for (Cell* c : board.allCells()) {
            if (c->cellType == 0 && !inRegion.Contains(c)) rest.push_back(c);
        }
        // Once pushed, the rest region counts as held on later runs, so its cells are not added a
        // second time.
        if (!rest.empty()) maze.Dongeons.push_back(std::move(rest));
    }
    const int used = CarveAndJoin(board, maze.Dongeons, nullptr, maze.algoType, kEditorPolicy, random);
    // Switches from the algorithm CarveAndJoin reports as used, not from the one asked for.
    maze.algoType = used == 0 ? 1 : 0;
    maze.lastSolve = MazeSolveAlgo(board, maze.MazeResult, random);
    maze.MazeResult = maze.lastSolve.MazeResult;
}

}  // namespace game::editor
