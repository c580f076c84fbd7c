#pragma once
// The level editor's grade of a board: two wall followers walk from the opponent's start (when one is
// placed) and then from the player's; both arriving by the same cells is one way, different cells or
// only one arriving several ways, and when neither arrives the randomised search may still find one.
// The ways found are painted as coloured way markers. Everything a run works on is its own: a new run
// never shares a list with the one before it.

#include <cstdint>
#include <map>
#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"

namespace game::editor {

// The grades of MazeResult.
inline constexpr int kNotGraded = -1;
inline constexpr int kNoWay = 0;
inline constexpr int kOneWay = 1;
inline constexpr int kSeveralWays = 2;
inline constexpr int kSearchOnly = 3;

enum class WayColour : std::int32_t { Red = 0, Green = 1, Magenta = 2, Cyan = 3, Yellow = 4 };

const char* WayColourName(WayColour colour);

// One painting step of a run, for a scene that shows them one wait apart.
struct WayPainting {
    std::vector<Cell*> cells;  // empty with clearAll
    WayColour colour = WayColour::Yellow;
    bool clearAll = false;  // every way marker removed
};

struct EditorSolveRun {
    int MazeResult = kNotGraded;     // the grade; the one before the run when no part ran
    int opponentGrade = kNotGraded;  // kNotGraded when that part did not run
    int playerGrade = kNotGraded;
    std::vector<Cell*> mazeSolution;  // the shortest way kept by the last part that ran
    std::vector<WayPainting> paintings;
    // The way markers when the run is over: cell index to colour, one per cell, the last painting wins.
    std::map<int, WayColour> markers;
};

// The two followers under the editor's rules. A follower that gives up returns a way without the end.
std::vector<Cell*> ClockWisePath(const MazeBoard& board, bool opponent);
std::vector<Cell*> AntiClockWisePath(const MazeBoard& board, bool opponent);

// One solve run of the editor. previousResult stays the grade when neither part runs. A missing player
// start or end (after a resize) is replaced by a cell drawn from random among the unmasked ones; a missing
// opponent start or end is dropped. Rebuilds the teleporter pairs from the placed teleporter cells.
EditorSolveRun MazeSolveAlgo(MazeBoard& board, int previousResult, engine::RandomSource& random);

// The grade from one start cell to the end cell, under the same rules, without painting.
int GradeFromStart(const MazeBoard& board, Cell& start, Cell& end, engine::RandomSource& random);

// The grades from the player's and the opponent's start to the end, kNotGraded for a start (or an end)
// the board does not have. Nothing on the board changes.
struct StartGrades {
    int player = kNotGraded;
    int opponent = kNotGraded;
};
StartGrades GradeEveryStart(const MazeBoard& board, engine::RandomSource& random);

}  // namespace game::editor
