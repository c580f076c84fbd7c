#include "tools/levelpack/LevelRegions.h"

#include <algorithm>

namespace levelpack {

using game::Cell;

namespace {

constexpr int kCellsPerBlock = 30;
constexpr int kMaxBlocks = 3;
constexpr int kTriesPerBlock = 12;

// A block may not lie beside a painted cell: regions that touch only the rest region join it once each,
// so the carved board stays a tree and its one way stays the only one.
bool TouchesARegion(const std::vector<Cell*>& block) {
    return std::any_of(block.begin(), block.end(), [](const Cell* c) {
        if (!c->DngnId.empty()) return true;
        return std::any_of(c->AdjecentCells.begin(), c->AdjecentCells.end(),
                           [](const Cell* n) { return !n->DngnId.empty(); });
    });
}

// Whether the cells hang together through one another's links.
bool HangsTogether(const game::MazeBoard& board, const std::vector<const Cell*>& cells) {
    if (cells.empty()) return false;
    std::vector<unsigned char> member(board.CellCount(), 0);
    for (const Cell* c : cells) member[static_cast<std::size_t>(c->index)] = 1;
    std::vector<const Cell*> reached{cells.front()};
    member[static_cast<std::size_t>(cells.front()->index)] = 2;
    for (std::size_t head = 0; head < reached.size(); ++head) {
        for (const Cell* n : reached[head]->AdjecentCells) {
            auto& m = member[static_cast<std::size_t>(n->index)];
            if (m != 1) continue;
            m = 2;
            reached.push_back(n);
        }
    }
    return reached.size() == cells.size();
}

// Each region is carved on its own, so both the block and what stays of the rest region around it must
// hang together: a block of triangle rows can fall apart where no triangle points at the next row, and a
// block can cut a corner cell off the rest.
bool KeepsRegionsWhole(const game::MazeBoard& board, const std::vector<Cell*>& block) {
    std::vector<const Cell*> inBlock;
    std::vector<const Cell*> rest;
    for (const Cell* c : board.allCells()) {
        if (c->IsMasked()) continue;
        if (std::find(block.begin(), block.end(), c) != block.end()) {
            inBlock.push_back(c);
        } else if (c->DngnId.empty()) {
            rest.push_back(c);
        }
    }
    return HangsTogether(board, inBlock) && (rest.empty() || HangsTogether(board, rest));
}

}  // namespace

int PaintRegions(game::MazeBoard& board, game::editor::EditorMaze& maze, engine::RandomSource& random) {
    const bool circle = board.LevelBoardDesign == game::BoardDesign::Circle;
    maze.dngnColmns = circle ? 2 : 3;
    maze.dngnRows = circle ? 2 : 3;
    std::vector<Cell*> open;
    for (Cell* c : board.allCells()) {
        if (!c->IsMasked()) open.push_back(c);
    }
    const int wanted = std::min(kMaxBlocks, static_cast<int>(open.size()) / kCellsPerBlock);
    int painted = 0;
    for (int tries = 0; painted < wanted && tries < wanted * kTriesPerBlock; ++tries) {
        Cell* from = open[static_cast<std::size_t>(random.Range(0, static_cast<int>(open.size())))];
        const std::vector<Cell*> block =
            game::editor::DngnBlock(board, *from, maze.dngnColmns, maze.dngnRows);
        if (block.empty() || TouchesARegion(block) || !KeepsRegionsWhole(board, block)) continue;
        if (game::editor::PlaceDngnOnThisCell(board, maze, *from, random)) ++painted;
    }
    return painted;
}

int AlgorithmFor(int attempt) {
    return attempt % 2;
}

const char* RegionRulesText() {
    return R"(How a level is carved (as the level editor carves it):
  - Every board of 30 open cells or more gets one painted region per 30 open cells (at most 3): a
    block of 3 x 3 cells (2 rings x 2 positions on circle boards) from a random cell, extending right
    and up. A block that leaves the board, covers or lies beside another painted block, or that
    would leave its own open cells or those of the rest region in pieces, is not painted; masked
    cells of a block stay out of it. Every other open cell forms the rest region.
  - Each try at a level is one create: the first carves every region with the backtracker, the next
    with randomised Prim, and so on by turns, in maze-creation mode (ice is a cell like any other); then every two regions that
    touch are joined through exactly one opened wall. As painted blocks touch only the rest region,
    the board stays a tree: one way between any two cells.
  - Every level is then graded as the editor grades it, from the player's start and from the
    opponent's: no level ships with grade 0 (no way) from any start, and classic levels without ice
    or teleporters must grade 1 (one way). `levelpack build|verify --grades` prints each level's grades.
)";
}

}  // namespace levelpack
