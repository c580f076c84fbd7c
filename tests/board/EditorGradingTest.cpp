/*
 * Tests how MazeSolveAlgo grades a board and where it puts its dots, and that its wall followers
 * come to an end. The tests start from closed boards, open walls by hand or let CreateMaze carve
 * them, and store start and end on the board, where the solver reads them. Grades are checked
 * against SimplePaths, a separate count of the ways, and dots through Markers, which turns cell
 * indexes into positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "BoardTestUtil.h"
#include "MazeTestBoards.h"
#include "board/solver/EditorGrading.h"
#include "board/solver/EditorMaze.h"

namespace game::editor {
namespace {

using namespace boardtest;

// Simple paths from `at` to `end` over open walls, counted up to `cap`.
int SimplePaths(const MazeBoard& board, const Cell* at, const Cell* end, std::vector<bool>& seen, int cap) {
    if (at == end) return 1;
    seen[at->index] = true;
    int count = 0;
    for (const Cell* n : at->AdjecentCells) {
        if (count >= cap) break;
        if (seen[n->index] || IsBlockedCells(board, *at, *n)) continue;
        // The rest of the allowance goes down with the call, so the total cannot pass the cap:
        // with a cap of 2 and one path found, the next branch stops after one more.
        count += SimplePaths(board, n, end, seen, cap - count);
    }
    // Taking the mark back lets another path use this cell. If it stayed set, two ways that share
    // a cell could be counted as one.
    seen[at->index] = false;
    return count;
}

// A cap of 2 is enough to tell none, one and several apart, and it cuts the search short on boards
// with loops. The walk goes cell by cell and knows nothing of ice slides.
int SimplePaths(const MazeBoard& board, const Cell* start, const Cell* end) {
    std::vector<bool> seen(board.CellCount(), false);
    return SimplePaths(board, start, end, seen, 2);
}

std::map<GridPos, WayColour, bool (*)(const GridPos&, const GridPos&)> Markers(const MazeBoard& board,
                                                                               const EditorSolveRun& run) {
    // The comparator type is a plain function pointer, so it has to be passed to the constructor;
    // a default-constructed map of this type would call a null pointer.
    std::map<GridPos, WayColour, bool (*)(const GridPos&, const GridPos&)> out(
        [](const GridPos& a, const GridPos& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (const auto& [index, colour] : run.markers)
        out[board.CellAt(static_cast<std::size_t>(index))->gridPos] = colour;
    return out;
}

TEST(EditorGrading, APerfectMazeHasOneWayPaintedUpToTheCellBeforeTheEnd) {
    for (BoardDesign design : kDesigns) {
        for (int step = 0; step < 25; ++step) {
            const auto [columns, rows] = SizeFor(design, step);
            MazeBoard board = ClosedBoard(design, columns, rows);
            // On a single cell, start and end would coincide, and that is graded kSearchOnly, not
            // kOneWay.
            if (board.CellCount() < 2) continue;
            EditorMaze maze;
            maze.algoType = step % 2;
            engine::RandomSource random(static_cast<std::uint32_t>(70 + step));
            CreateMaze(board, maze, random);
            Cell* start = board.CellAt(0);
            Cell* end = board.CellAt(board.CellCount() - 1);
            board.lastStartPoint = start->gridPos;
            board.lastEndPoint = end->gridPos;
            const EditorSolveRun run = MazeSolveAlgo(board, kNotGraded, random);
            SCOPED_TRACE(std::string(BoardDesignName(design)) + " step " + std::to_string(step));
            // The later checks rest on this: with exactly one path between the two cells, the
            // breadth-first path is that path and can serve as the expected solution.
            ASSERT_EQ(SimplePaths(board, start, end), 1);
            EXPECT_EQ(run.MazeResult, kOneWay);
            std::vector<Cell*> way = BreadthFirstPath(board, start, end);
            way.pop_back();
            EXPECT_EQ(run.mazeSolution, way);
            // The equal size, together with each cell of the way being found below, proves that no
            // dot lies off the way.
            EXPECT_EQ(run.markers.size(), way.size());
            for (const Cell* c : way) {
                ASSERT_TRUE(run.markers.count(c->index));
                EXPECT_EQ(run.markers.at(c->index), WayColour::Yellow);
            }
            EXPECT_FALSE(run.markers.count(end->index)) << "no dot on the end cell";
        }
    }
}

// One square board with its expected outcome. An entry of open is a passage given as x1, y1, x2,
// y2, and kNoPos as start or opponent means that this side is absent. The grade is expected for
// whichever side is present; markers has to list all dots, since the sizes are compared.
struct Fixture {
    const char* name;
    int columns, rows;
    std::vector<std::array<int, 4>> open;
    std::vector<GridPos> ice;
    GridPos start, opponent, end;
    int grade;
    std::vector<std::pair<GridPos, WayColour>> markers;
};

// In the loop, the way from (2,1) to (2,3) through column 1 is yellow and the one through column 3
// red; the shared start is yellow and the end has no dot. On the ice corridor the slide leaves
// (2,1) without a dot, and there the end cell (3,1) does have one.
TEST(EditorGrading, SmallBoardsGetTheirGradeAndTheirDots) {
    const GridPos none = kNoPos;
    const auto Y = WayColour::Yellow;
    const auto R = WayColour::Red;
    const Fixture fixtures[] = {
        // A ring round a closed middle cell: each follower goes round its own side.
        {"loop",
         3,
         3,
         {{1, 1, 2, 1},
          {2, 1, 3, 1},
          {3, 1, 3, 2},
          {3, 2, 3, 3},
          {3, 3, 2, 3},
          {2, 3, 1, 3},
          {1, 3, 1, 2},
          {1, 2, 1, 1}},
         {},
         Pos(2, 1),
         none,
         Pos(2, 3),
         kSeveralWays,
         {{Pos(1, 1), Y},
          {Pos(1, 2), Y},
          {Pos(1, 3), Y},
          {Pos(2, 1), Y},
          {Pos(3, 1), R},
          {Pos(3, 2), R},
          {Pos(3, 3), R}}},
        {"corridor over ice",
         3,
         1,
         {{1, 1, 2, 1}, {2, 1, 3, 1}},
         {Pos(2, 1)},
         Pos(1, 1),
         none,
         Pos(3, 1),
         kSearchOnly,
         {{Pos(1, 1), Y}, {Pos(3, 1), Y}}},
        {"enclosed start", 3, 1, {{2, 1, 3, 1}}, {}, Pos(1, 1), none, Pos(3, 1), kNoWay, {}},
        {"start on the end",
         2,
         1,
         {{1, 1, 2, 1}},
         {},
         Pos(1, 1),
         none,
         Pos(1, 1),
         kSearchOnly,
         {{Pos(1, 1), Y}}},
        {"opponent only", 2, 1, {{1, 1, 2, 1}}, {}, none, Pos(1, 1), Pos(2, 1), kOneWay, {{Pos(1, 1), R}}},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        MazeBoard board = ClosedBoard(BoardDesign::Square, f.columns, f.rows);
        for (const auto& o : f.open) Open(board, o[0], o[1], o[2], o[3]);
        for (GridPos p : f.ice) board.Find(p)->isIce = true;
        board.lastStartPoint = f.start;
        board.lastStartPoint2 = f.opponent;
        board.lastEndPoint = f.end;
        // Checks the table itself. Ice is left out because SimplePaths does not slide, and a board
        // without a player start has no cell to count from. One path is tied to no grade, since a
        // start on the end also counts 1 but is graded kSearchOnly.
        if (f.ice.empty() && board.Find(f.start) != nullptr) {
            const int paths = SimplePaths(board, board.Find(f.start), board.EndCell());
            EXPECT_EQ(paths == 0, f.grade == kNoWay);
            EXPECT_EQ(paths >= 2, f.grade == kSeveralWays);
        }
        engine::RandomSource random(4);
        const EditorSolveRun run = MazeSolveAlgo(board, kNotGraded, random);
        EXPECT_EQ(run.MazeResult, f.grade);
        EXPECT_EQ(run.playerGrade, f.start == none ? kNotGraded : f.grade);
        EXPECT_EQ(run.opponentGrade, f.opponent == none ? kNotGraded : f.grade);
        const auto got = Markers(board, run);
        ASSERT_EQ(got.size(), f.markers.size());
        for (const auto& [pos, colour] : f.markers) {
            ASSERT_TRUE(got.count(pos)) << pos.x << "," << pos.y;
            EXPECT_EQ(got.at(pos), colour) << pos.x << "," << pos.y;
        }
    }
}

TEST(EditorGrading, NoStartAndNoEndLeaveTheGradeAndThreeTeleporterCellsMakeOnePair) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 3, 1);
    engine::RandomSource random(1);
    // With neither start nor end set there is nothing to grade, and the grade passed in comes back
    // unchanged.
    EXPECT_EQ(MazeSolveAlgo(board, kSearchOnly, random).MazeResult, kSearchOnly);
    board.teleportCells = {Pos(1, 1), Pos(2, 1), Pos(3, 1)};
    board.lastStartPoint = Pos(1, 1);
    board.lastEndPoint = Pos(3, 1);
    // The run itself turns teleportCells into pairs, in list order: (1,1) goes with (2,1), and
    // (3,1) is left without a partner.
    MazeSolveAlgo(board, kNotGraded, random);
    ASSERT_EQ(board.teleporterList.size(), 1u);
    EXPECT_EQ(board.teleporterList[0].Cell1, Pos(1, 1));
    EXPECT_EQ(board.teleporterList[0].Cell2, Pos(2, 1));
}

TEST(EditorGrading, AStartOrEndLostInAResizeIsReplacedForThePlayerAndDroppedForTheOpponent) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 3, 1);
    Open(board, 1, 1, 2, 1);
    Open(board, 2, 1, 3, 1);
    board.lastStartPoint = Pos(9, 9);
    board.lastStartPoint2 = Pos(8, 8);
    board.lastEndPoint = Pos(3, 1);
    engine::RandomSource random(5);
    const EditorSolveRun run = MazeSolveAlgo(board, kNotGraded, random);
    EXPECT_EQ(board.lastStartPoint2, kNoPos);
    // The new start only has to lie on the board; which cell it becomes is left open. The
    // opponent's lost start is cleared instead, so that side stays ungraded.
    ASSERT_NE(board.Find(board.lastStartPoint), nullptr);
    EXPECT_EQ(run.opponentGrade, kNotGraded);
    EXPECT_NE(run.playerGrade, kNotGraded);
}

// Each trap alters a fresh closed board, once per design. The grade is only held to its range,
// because the main result is that the calls return at all; a follower that kept circling would
// hang the test.
TEST(EditorGrading, EveryRunEndsOnBoardsMadeToTrapTheFollowers) {
    const std::vector<std::pair<const char*, std::function<void(MazeBoard&)>>> traps = {
        {"teleporters in dead ends",
         [](MazeBoard& b) {
             PlaceTeleportOnThisCell(b, *b.Find(1, 1));
             PlaceTeleportOnThisCell(b, *b.Find(6, 6));
             b.lastStartPoint = Pos(1, 1);
             b.lastEndPoint = Pos(3, 3);
         }},
        {"walls whose halves disagree",
         [](MazeBoard& b) {
             engine::RandomSource random(3);
             for (Wall& w : b.AllWalls) {
                 // Picks 0 and 1 switch off one half each and other picks leave the wall alone, so
                 // no wall loses both halves here. The fixed seed repeats the same pattern for a
                 // given board.
                 const int pick = random.Range(0, 3);
                 if (pick == 0) w.WallFirstCell->SetActive(false);
                 if (pick == 1) w.WallSecondCell->SetActive(false);
             }
             b.lastStartPoint = Pos(2, 2);
             b.lastStartPoint2 = Pos(5, 1);
             b.lastEndPoint = Pos(6, 6);
         }},
        {"a start on a hole",
         [](MazeBoard& b) {
             Cell& hole = *b.Find(2, 2);
             hole.cellType = 1;
             for (Side s : kAllSides) {
                 // A cell need not have a wall on each side, hence the null check. Only the hole's
                 // own halves go off, so they disagree with the neighbours' halves.
                 if (WallObject* w = hole.wall(s)) w->SetActive(false);
             }
             b.MaskedCellsss.push_back(&hole);
             b.lastStartPoint = Pos(2, 2);
             b.lastEndPoint = Pos(5, 5);
         }},
        {"every cell masked",
         [](MazeBoard& b) {
             for (Cell* c : b.allCells()) {
                 c->cellType = 1;
                 b.MaskedCellsss.push_back(c);
             }
             b.lastStartPoint = Pos(1, 1);
             b.lastStartPoint2 = Pos(2, 1);
             b.lastEndPoint = Pos(6, 6);
         }},
    };
    for (BoardDesign design : kDesigns) {
        for (const auto& [name, make] : traps) {
            SCOPED_TRACE(std::string(BoardDesignName(design)) + ": " + name);
            MazeBoard board = ClosedBoard(design, 6, 6);
            // Has to come before make, because the traps dereference cells such as (6,6) without a
            // check. Designs whose board lacks these positions are skipped.
            if (board.Find(6, 6) == nullptr || board.Find(5, 5) == nullptr) continue;
            make(board);
            engine::RandomSource random(2);
            const EditorSolveRun run = MazeSolveAlgo(board, kNotGraded, random);
            EXPECT_GE(run.MazeResult, kNoWay);
            EXPECT_LE(run.MazeResult, kSearchOnly);
            EditorMaze maze;
            CreateMaze(board, maze, random);
            EXPECT_GE(maze.MazeResult, kNoWay);
        }
    }
}

TEST(EditorGrading, AFollowerStuckAwayFromItsStartGivesUp) {
    // (2,1) has an outer side written open: a follower takes it, finds no wall record behind it and is
    // stuck there, away from its start; it gives up instead of turning for ever.
    MazeBoard board = ClosedBoard(BoardDesign::Square, 3, 1);
    Open(board, 1, 1, 2, 1);
    for (Side outer : {Side::U, Side::D}) {
        ASSERT_NE(board.Find(2, 1)->wall(outer), nullptr);
        board.Find(2, 1)->wall(outer)->SetActive(false);
    }
    board.lastStartPoint = Pos(1, 1);
    board.lastEndPoint = Pos(3, 1);
    const std::vector<Cell*> cw = ClockWisePath(board, false);
    const std::vector<Cell*> acw = AntiClockWisePath(board, false);
    // Giving up leaves just the start cell in the path. The wall between (2,1) and (3,1) is still
    // closed, so no way to the end exists and kNoWay without dots is the right grade below.
    EXPECT_EQ(cw, (std::vector<Cell*>{board.Find(1, 1)}));
    EXPECT_EQ(acw, (std::vector<Cell*>{board.Find(1, 1)}));
    engine::RandomSource random(1);
    const EditorSolveRun run = MazeSolveAlgo(board, kNotGraded, random);
    EXPECT_EQ(run.MazeResult, kNoWay);
    EXPECT_TRUE(run.markers.empty());
}

}  // namespace
}  // namespace game::editor
