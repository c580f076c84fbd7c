#pragma once
// The level editor's maze generation on a plain board: regions painted as blocks, the rest region of
// every open cell no painted region holds, one algorithm per run alternating from the backtracker, the
// joins in maze-creation mode and the grade after each run. No waits and no scene: the editor's scene
// replays a run with its pauses, batch tools use it as it stands.

#include <map>
#include <string>
#include <vector>

#include "board/model/MazeBoard.h"
#include "board/solver/EditorGrading.h"
#include "board/solver/MazeGenerator.h"
#include "engine/core/Random.h"

namespace game::editor {

struct RegionTint {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 0.0f;
};

// What the editor keeps between runs.
struct EditorMaze {
    std::vector<CellList> Dongeons;  // painted regions, then the rest region once a run has formed it
    int algoType = 0;                // the next run's algorithm: 0 backtracker, 1 randomised Prim
    int dngnColmns = 3;
    int dngnRows = 3;
    std::map<int, RegionTint> tints;  // a painted cell's tint, by cell index; ice cells keep theirs
    int MazeResult = kNotGraded;
    EditorSolveRun lastSolve;
};

// The name of a cell's object, which a region painted from it takes as its id: "column-row".
std::string CellObjectName(const Cell& c);

// The block a region painted from c covers: dngnColmns columns and dngnRows rows from c, to the right and
// up; on circle boards rings outwards and positions along each ring mapped to that ring's length. Empty
// when any position of the block has no cell. Each cell once, column by column, in row order.
std::vector<Cell*> DngnBlock(const MazeBoard& board, const Cell& c, int columns, int rows);

// Paints a region from c; refused (false) when the block leaves the board or overlaps a painted region.
// Masked cells of the block stay out of it.
bool PlaceDngnOnThisCell(MazeBoard& board, EditorMaze& maze, Cell& c, engine::RandomSource& random);
// Removes the first region that holds c; false when none does.
bool RemoveDngnFromThisCell(MazeBoard& board, EditorMaze& maze, Cell& c);

// The create-maze action: every open cell closed on all sides, every masked cell opened on all, then a run.
void CreateMaze(MazeBoard& board, EditorMaze& maze, engine::RandomSource& random);

// One generation run: the rest region (unless OnlyDongeon), every region carved with algoType, the
// algorithm switched for the next run, the regions joined, then the grade.
void MazeGenerateAlgo(MazeBoard& board, EditorMaze& maze, bool OnlyDongeon, engine::RandomSource& random);

}  // namespace game::editor
