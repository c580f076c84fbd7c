/*
 * Grades a board by walking two wall followers from a start to the end and, when both fail, by a
 * randomised search. Follow makes the raw ways, Arrived filters and trims them, and GradePart
 * turns the pair into a grade and a list of paintings, which Apply plays into the run's marker
 * map. MazeSolveAlgo does this for the opponent's start first and the player's second, so when
 * both parts run the player's grade and solution are the ones left in the shared result fields.
 */
#include "board/solver/EditorGrading.h"

#include <algorithm>

#include "board/geometry/BoardPlacement.h"
#include "board/queries/EditorQueries.h"
#include "board/solver/MazeSolver.h"

namespace game::editor {

namespace {

struct PartColours {
    WayColour one;        // the only way
    WayColour clockwise;  // several ways
    WayColour anticlockwise;
    WayColour failed;  // what a follower that did not arrive walked
};

// In both rows the anticlockwise way has the colour of a single way. GradePart paints it last, so
// cells that both ways share end up in that colour: with player ways 1-2-3 and 1-4-3, cell 2 is
// red and the rest are yellow.
constexpr PartColours kOpponentColours{WayColour::Red, WayColour::Magenta, WayColour::Red, WayColour::Cyan};
constexpr PartColours kPlayerColours{WayColour::Yellow, WayColour::Red, WayColour::Yellow, WayColour::Green};

bool HoldsIce(const std::vector<Cell*>& way) {
    return std::any_of(way.begin(), way.end(), [](const Cell* c) { return c->isIce; });
}

// Ice and arrival: a way over ice counts as not arrived; an arrived way loses its end cell; one that ended
// elsewhere goes to the failed list. True when the follower arrived.
bool Arrived(std::vector<Cell*>& way, const Cell* end, std::vector<Cell*>& failed) {
    // Ice empties the way before the end test, so such a way never reaches the failed list and is
    // not painted.
    if (HoldsIce(way)) way.clear();
    if (way.empty()) return false;
    if (way.back() == end) {
        way.pop_back();
    } else {
        failed.insert(failed.end(), way.begin(), way.end());
        way.clear();
    }
    // A way of the end cell alone is empty after the pop and so counts as not arrived.
    return !way.empty();
}

// Order does not matter: equal length and each clockwise cell found in the other way are enough.
bool SameCells(const std::vector<Cell*>& cw, const std::vector<Cell*>& acw) {
    if (cw.size() != acw.size()) return false;
    return std::all_of(cw.begin(), cw.end(),
                       [&acw](const Cell* c) { return std::find(acw.begin(), acw.end(), c) != acw.end(); });
}

std::vector<Cell*> Follow(const MazeBoard& board, Cell* start, const Cell* end, bool clockwise) {
    if (start == nullptr || end == nullptr) return {};
    return clockwise ? FollowWall(board, start, const_cast<Cell*>(end), nullptr, kClockwiseSides, Side::L,
                                  kEditorPolicy)
                     : FollowWall(board, start, const_cast<Cell*>(end), nullptr, kAnticlockwiseSides, Side::R,
                                  kEditorPolicy);
}

// What one part decides: its grade and the ways it paints, in order.
struct PartOutcome {
    int grade = kNoWay;
    std::vector<WayPainting> paintings;
    std::vector<std::vector<Cell*>> kept;  // the painted ways mazeSolution may take
};

PartOutcome GradePart(const MazeBoard& board, Cell& start, Cell& end, const PartColours& colours,
                      engine::RandomSource& random) {
    PartOutcome out;
    std::vector<Cell*> cw = Follow(board, &start, &end, true);
    std::vector<Cell*> acw = Follow(board, &start, &end, false);
    std::vector<Cell*> failed;
    const bool cwArrived = Arrived(cw, &end, failed);
    const bool acwArrived = Arrived(acw, &end, failed);
    const auto paint = [&out](const std::vector<Cell*>& way, WayColour colour, bool kept) {
        out.paintings.push_back({way, colour, false});
        if (kept) out.kept.push_back(way);
    };
    if (cwArrived && acwArrived) {
        if (SameCells(cw, acw)) {
            out.grade = kOneWay;
            paint(cw, colours.one, true);
        } else {
            out.grade = kSeveralWays;
            paint(cw, colours.clockwise, true);
            paint(acw, colours.anticlockwise, true);
        }
    } else if (!cwArrived && !acwArrived) {
        // GradePart hands out random only in this branch, so a start from which a follower arrives
        // draws nothing. The cells the failed followers walked go unpainted.
        const std::vector<Cell*> found = RandomisedSearch(board, &start, &end, nullptr, random);
        if (found.empty()) {
            out.grade = kNoWay;
            // Applying this wipes markers painted earlier in the run too, including the opponent's
            // way when the player's part finds none.
            out.paintings.push_back({{}, colours.one, true});
        } else {
            out.grade = kSearchOnly;
            paint(found, colours.one, true);
        }
    } else {
        // The follower that failed has an empty way by now, so both can be painted without asking
        // which one arrived.
        out.grade = kSeveralWays;
        // Painted first, so cells shared with the way that arrived take that way's colour.
        paint(failed, colours.failed, false);
        paint(cw, colours.clockwise, true);
        paint(acw, colours.anticlockwise, true);
    }
    return out;
}

bool IsSet(GridPos p) {
    return p != kNoPos;
}

Cell* RandomUnmaskedCell(const MazeBoard& board, engine::RandomSource& random) {
    std::vector<Cell*> open;
    for (Cell* c : board.allCells()) {
        if (std::find(board.MaskedCellsss.begin(), board.MaskedCellsss.end(), c) == board.MaskedCellsss.end())
            open.push_back(c);
    }
    if (open.empty()) return nullptr;
    // Range must leave out its upper bound here, as size() is one past the last index.
    return open[static_cast<std::size_t>(random.Range(0, static_cast<int>(open.size())))];
}

void Apply(EditorSolveRun& run, const PartOutcome& part) {
    for (const WayPainting& p : part.paintings) {
        run.paintings.push_back(p);
        if (p.clearAll) {
            run.markers.clear();
            continue;
        }
        for (const Cell* c : p.cells) run.markers[c->index] = p.colour;
    }
    for (const std::vector<Cell*>& way : part.kept) {
        // The strict comparison keeps the clockwise way on a tie. An empty way, from a follower
        // that failed, may be stored first but gives place to the next one: empty and then 7 cells
        // leaves the 7.
        if (run.mazeSolution.empty() || (!way.empty() && way.size() < run.mazeSolution.size()))
            run.mazeSolution = way;
    }
}

void ClearMarkers(EditorSolveRun& run) {
    run.markers.clear();
    run.paintings.push_back({{}, WayColour::Yellow, true});
}

}  // namespace

const char* WayColourName(WayColour colour) {
    switch (colour) {
        case WayColour::Red:
            return "red";
        case WayColour::Green:
            return "green";
        case WayColour::Magenta:
            return "magenta";
        case WayColour::Cyan:
            return "cyan";
        case WayColour::Yellow:
            return "yellow";
    }
    return "yellow";
}

// This is the raw walk: unlike in GradePart, ice is not ruled out and the end cell stays on a way
// that arrived.
std::vector<Cell*> ClockWisePath(const MazeBoard& board, bool opponent) {
    return Follow(board, board.Find(opponent ? board.lastStartPoint2 : board.lastStartPoint), board.EndCell(),
                  true);
}

std::vector<Cell*> AntiClockWisePath(const MazeBoard& board, bool opponent) {
    return Follow(board, board.Find(opponent ? board.lastStartPoint2 : board.lastStartPoint), board.EndCell(),
                  false);
}

int GradeFromStart(const MazeBoard& board, Cell& start, Cell& end, engine::RandomSource& random) {
    return GradePart(board, start, end, kPlayerColours, random).grade;
}

// Does not rebuild the teleporter pairs as MazeSolveAlgo does. Both starts share one random
// source, so values drawn for the player's search shift those the opponent's search gets.
StartGrades GradeEveryStart(const MazeBoard& board, engine::RandomSource& random) {
    StartGrades grades;
    Cell* end = board.EndCell();
    if (end == nullptr) return grades;
    if (Cell* start = board.Find(board.lastStartPoint))
        grades.player = GradeFromStart(board, *start, *end, random);
    if (Cell* start = board.Find(board.lastStartPoint2))
        grades.opponent = GradeFromStart(board, *start, *end, random);
    return grades;
}

EditorSolveRun MazeSolveAlgo(MazeBoard& board, int previousResult, engine::RandomSource& random) {
    EditorSolveRun run;
    run.MazeResult = previousResult;
    bool clearedThisRun = false;
    if (IsSet(board.lastStartPoint2) && IsSet(board.lastEndPoint)) {
        run.mazeSolution.clear();
        editor::RebuildTeleporters(board);
        ClearMarkers(run);
        clearedThisRun = true;
        if (board.Find(board.lastStartPoint2) == nullptr) board.lastStartPoint2 = kNoPos;
        // A dropped end also fails the player's test below, so no cell is drawn to replace it and
        // the previous grade stays.
        if (board.Find(board.lastEndPoint) == nullptr) board.lastEndPoint = kNoPos;
        if (IsSet(board.lastStartPoint2) && IsSet(board.lastEndPoint)) {
            const PartOutcome part = GradePart(board, *board.Find(board.lastStartPoint2), *board.EndCell(),
                                               kOpponentColours, random);
            Apply(run, part);
            run.opponentGrade = part.grade;
            run.MazeResult = part.grade;
        }
    }
    if (IsSet(board.lastStartPoint) && IsSet(board.lastEndPoint)) {
        // Drops the opponent's solution, or Apply would keep it wherever it is shorter than the
        // player's.
        run.mazeSolution.clear();
        editor::RebuildTeleporters(board);
        // A second clearing would remove the opponent's markers painted above.
        if (!clearedThisRun) ClearMarkers(run);
        if (board.Find(board.lastStartPoint) == nullptr) {
            if (Cell* c = RandomUnmaskedCell(board, random)) PlaceStartPoint(board, c->gridPos, false);
        }
        if (board.EndCell() == nullptr) {
            if (Cell* c = RandomUnmaskedCell(board, random)) PlaceEndPoint(board, c->gridPos);
        }
        Cell* start = board.Find(board.lastStartPoint);
        Cell* end = board.EndCell();
        if (start != nullptr && end != nullptr) {
            const PartOutcome part = GradePart(board, *start, *end, kPlayerColours, random);
            Apply(run, part);
            run.playerGrade = part.grade;
            run.MazeResult = part.grade;
        }
    }
    return run;
}

}  // namespace game::editor
