#pragma once
// How the builder paints regions before it carves a level as the level editor does: a few blocks that
// never touch each other, each carved as a region of its own, and the rest region around them.

#include "board/model/MazeBoard.h"
#include "board/solver/EditorMaze.h"
#include "engine/core/Random.h"
#include "tools/levelpack/LevelRules.h"

namespace levelpack {

// Paints the blocks the rules give this board into the editor's region list; returns how many.
int PaintRegions(game::MazeBoard& board, game::editor::EditorMaze& maze, engine::RandomSource& random);

// The editor's algorithm for a try: every try is a create of its own, and the editor alternates from the
// backtracker, so the first try carves with it, the second with Prim's, and so on.
int AlgorithmFor(int attempt);

// The rules above in words, for --help.
const char* RegionRulesText();

}  // namespace levelpack
