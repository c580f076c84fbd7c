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
        if (block.empty() || TouchesARegion(block)) continue;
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
    and up. A block that leaves the board, covers or lies beside another painted block is not
    painted; masked cells of a block stay out of it. Every other open cell forms the rest region.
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
