#pragma once
// The rules a level file must keep to be shipped, checked on the file's text through the game's own reader
// and solver. The builder keeps a level only when nothing is reported; `levelpack verify` reports the same.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/MazeBoard.h"
#include "board/solver/EditorGrading.h"
#include "tools/levelpack/LevelRules.h"

namespace levelpack {

// Every broken rule, one line each; empty when the file may ship.
std::vector<std::string> CheckLevel(std::string_view text, const LevelRecipe& recipe);

// The editor's grades of the file from the player's and the opponent's start; none when the game's reader
// refuses the file.
std::optional<game::editor::StartGrades> GradeLevel(std::string_view text);

// "player 1, opponent -": a level's grades in the builder's report.
std::string GradesText(const game::editor::StartGrades& grades);

// The cells of a way where the token comes to rest: start, end, junctions, teleporter and ice cells.
std::vector<game::Cell*> StopCells(const game::MazeBoard& board, const std::vector<game::Cell*>& way);

// The swipes a player makes along the way, each running down its corridor to the next junction; empty
// when a swipe would leave the way.
std::vector<game::Direction> SwipesAlong(const game::MazeBoard& board, const std::vector<game::Cell*>& way);

// The cells of an enemy's rectangle (its whole walk stays inside), or every cell when it has no limit.
std::vector<game::Cell*> EnemyRectangle(const game::MazeBoard& board, const game::Cell& at, int left,
                                        int right, int up, int down);

// The cells a cannon's shot crosses, from its own cell to the wall it bursts on; empty when the cannon has
// no wall to fire at.
std::vector<game::Cell*> CannonLine(const game::MazeBoard& board, const game::Cell& at,
                                    game::TrapDirection dir);

// A shot that crosses the way on one cell only (typically the cannon's own, fired into a side pocket)
// meets the token for a few hundredths of a second and almost never hits; a shipped cannon's line holds
// at least this many cells the player passes.
inline constexpr int kCannonWayCells = 2;

// How many cells of `line` the way passes.
int WayCellsUnderFire(const std::vector<game::Cell*>& line, const std::vector<game::Cell*>& way);

}  // namespace levelpack
