#include <gtest/gtest.h>

#include <tuple>

#include "BoardTestUtil.h"
#include "MazeTestBoards.h"
#include "board/solver/MazeSolver.h"

namespace game {
namespace {

using namespace boardtest;

std::vector<Cell*> Solve(MazeBoard& board, Cell* start, Cell* end, std::uint32_t seed = 1,
                         const SolveOptions& options = {}) {
    engine::RandomSource random(seed);
    return MazeSolveAlgo(board, start, end, options, random);
}

std::vector<GridPos> Cells(const std::vector<Cell*>& path) {
    std::vector<GridPos> out;
    for (const Cell* c : path) out.push_back(c->gridPos);
    return out;
}

void ExpectWalkable(const MazeBoard& board, const std::vector<Cell*>& path) {
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_FALSE(IsBlockedCells(board, *path[i - 1], *path[i]));
    std::vector<Cell*> sorted = path;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a cell repeats";
}

TEST(MazeSolver, OnAPerfectMazeTheUniquePathIsFoundBothRound) {
    for (BoardDesign design : kDesigns) {
        for (int step = 0; step < 30; ++step) {
            const auto [columns, rows] = SizeFor(design, step);
            MazeBoard board = ClosedBoard(design, columns, rows);
            engine::RandomSource random(static_cast<std::uint32_t>(step + 1));
            MazeGenerateAlgo(board, {AllCellsOf(board)}, {}, random);
            Cell* start =
                board.CellAt(static_cast<std::size_t>(random.Range(0, static_cast<int>(board.CellCount()))));
            Cell* end =
                board.CellAt(static_cast<std::size_t>(random.Range(0, static_cast<int>(board.CellCount()))));
            board.SingleSolution = false;
            const auto path = Solve(board, start, end);
            SCOPED_TRACE(std::string(BoardDesignName(design)) + " step " + std::to_string(step));
            EXPECT_EQ(path, BreadthFirstPath(board, start, end));
            EXPECT_TRUE(board.SingleSolution);
        }
    }
}

// A ring of cells round a closed middle, start at the bottom and end at the top; the right way round is
// longer when the board is four columns wide.
MazeBoard RingBoard(int columns) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, columns, 3);
    for (int c = 1; c < columns; ++c) {
        Open(board, c, 1, c + 1, 1);
        Open(board, c, 3, c + 1, 3);
    }
    for (int c : {1, columns}) {
        Open(board, c, 1, c, 2);
        Open(board, c, 2, c, 3);
    }
    return board;
}

TEST(MazeSolver, TwoWaysOfDifferentLengthGiveTheShorterAndNoSingleSolution) {
    MazeBoard board = RingBoard(4);
    const auto path = Solve(board, board.Find(2, 1), board.Find(2, 3));
    EXPECT_EQ(path, BreadthFirstPath(board, board.Find(2, 1), board.Find(2, 3)));
    EXPECT_EQ(path.size(), 5u);
    EXPECT_FALSE(board.SingleSolution);
}

TEST(MazeSolver, TwoWaysOfEqualLengthGiveTheClockwiseOne) {
    MazeBoard board = RingBoard(3);
    const auto path = Solve(board, board.Find(2, 1), board.Find(2, 3));
    EXPECT_EQ(path, ClockWisePath(board, board.Find(2, 1), board.Find(2, 3), nullptr, StartPoint::Player));
    EXPECT_EQ(path[1], board.Find(3, 1));
    EXPECT_FALSE(board.SingleSolution);
}

TEST(MazeSolver, MazesWithLoopsStillGiveAWalkableWay) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        MazeBoard board = ClosedBoard(BoardDesign::Square, 8, 8);
        engine::RandomSource random(seed);
        MazeGenerateAlgo(board, {AllCellsOf(board)}, {}, random);
        for (int extra = 0; extra < 6; ++extra) {
            const Wall& w = board.AllWalls[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(board.AllWalls.size())))];
            CompareWalls(board, *w.FirstCell, *w.SecondCell);
        }
        const auto path = Solve(board, board.Find(1, 1), board.Find(8, 8), seed);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front(), board.Find(1, 1));
        EXPECT_EQ(path.back(), board.Find(8, 8));
        ExpectWalkable(board, path);
    }
}

TEST(MazeSolver, StartOnTheEndIsAOneCellWay) {
    MazeBoard board = ClosedBoard(BoardDesign::Triangle, 3, 3);
    EXPECT_EQ(Solve(board, board.Find(2, 2), board.Find(2, 2)), std::vector<Cell*>{board.Find(2, 2)});
}

TEST(MazeSolver, AWayOverIceIsLeftToTheSearchAndAnIceStuckBoardCallsTheHook) {
    // Straight corridor over one ice cell: the followers are dropped, the search slides over it.
    auto board =
        Load("<L><Maze><Column>10110000</Column><Column>00110000</Column><Column>01110000</Column></Maze>" +
             StartEnd("1,1", "3,1") + "<Ice>2,1</Ice></L>");
    ASSERT_TRUE(board) << board.error();
    EXPECT_EQ(board->MazeSolutionForThisLevelFix, (std::vector<Cell*>{board->Find(1, 1), board->Find(3, 1)}));
    EXPECT_TRUE(board->levelSingleSolution);

    // The slide ends on the ice cell before a closed wall, short of the end.
    auto stuck = Load(
        "<L><Maze><Column>10110000</Column><Column>00110000</Column><Column>00110000</Column>"
        "<Column>01110000</Column></Maze>" +
        StartEnd("1,1", "4,1") + "<Ice>2,1;3,1</Ice></L>");
    ASSERT_TRUE(stuck);
    stuck->Find(3, 1)->wall(Side::R)->SetActive(true);
    int calls = 0;
    SolveOptions options;
    options.onIceStuck = [&] { ++calls; };
    EXPECT_TRUE(Solve(*stuck, stuck->Find(1, 1), stuck->Find(4, 1), 1, options).empty());
    EXPECT_EQ(calls, 1);
    options.multiplayer = true;
    EXPECT_TRUE(Solve(*stuck, stuck->Find(1, 1), stuck->Find(4, 1), 1, options).empty());
    EXPECT_EQ(calls, 1);
}

TEST(MazeSolver, ADeadEndTeleporterBesideIceIsBacktrackedLikeAnyVisitedCell) {
    // The way to the end slides over ice, so only the search can find it. Above the start sits a dead end
    // whose teleporter leads to a walled-in cell; once both are seen, the search must step back to the
    // start rather than hop between the two until it gives up.
    const std::string level =
        "<L><Maze><Column>10111111,11111111</Column><Column>00111111,11111111</Column>"
        "<Column>01011111,11101111</Column></Maze>" +
        StartEnd("3,1", "1,1") + "<TeleportCells>3,2;2,2</TeleportCells><Ice>2,1</Ice></L>";
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        int stuck = 0;
        LevelLoadOptions options;
        options.solve.onIceStuck = [&] { ++stuck; };
        auto board = Load(level, options, seed);
        ASSERT_TRUE(board) << board.error();
        EXPECT_EQ(board->MazeSolutionForThisLevelFix,
                  (std::vector<Cell*>{board->Find(3, 1), board->Find(1, 1)}))
            << "seed " << seed;
        EXPECT_EQ(stuck, 0) << "seed " << seed;
    }
}

TEST(MazeSolver, AnOpenSideWithoutANeighbourCountsAsClosedForTheFollowers) {
    // From the top of the ring both followers meet the outer rim before their way on; an outer wall written
    // open (as files write it with "0") must not change what they find: two ways, the shorter one returned.
    MazeBoard closedRim = RingBoard(4);
    const auto expected = Solve(closedRim, closedRim.Find(2, 3), closedRim.Find(2, 1));
    ASSERT_EQ(expected.size(), 5u);
    ASSERT_FALSE(closedRim.SingleSolution);
    for (const auto& [x, y, side] :
         {std::tuple{2, 3, Side::U}, std::tuple{4, 3, Side::U}, std::tuple{1, 3, Side::U},
          std::tuple{4, 2, Side::R}, std::tuple{1, 2, Side::L}}) {
        MazeBoard board = RingBoard(4);
        board.Find(x, y)->wall(side)->SetActive(false);
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + " " + SideName(side));
        Cell* start = board.Find(2, 3);
        Cell* end = board.Find(2, 1);
        EXPECT_EQ(ClockWisePath(board, start, end, nullptr, StartPoint::Player).size(), 7u);
        EXPECT_EQ(AntiClockWisePath(board, start, end, nullptr, StartPoint::Player).size(), 5u);
        EXPECT_EQ(Cells(Solve(board, start, end)), Cells(expected));
        EXPECT_FALSE(board.SingleSolution);
    }
}

TEST(MazeSolver, EveryCallEndsOnAdversarialBoards) {
    // Walled-in start.
    MazeBoard closed = ClosedBoard(BoardDesign::Hexa, 5, 5);
    EXPECT_TRUE(Solve(closed, closed.Find(3, 3), closed.Find(1, 1)).empty());

    // Teleporters in dead ends: two isolated cells linked to each other, nothing else open.
    MazeBoard dead = ClosedBoard(BoardDesign::Square, 6, 6);
    PlaceTeleportOnThisCell(dead, *dead.Find(1, 1));
    PlaceTeleportOnThisCell(dead, *dead.Find(6, 6));
    PairTeleporters(dead);
    EXPECT_TRUE(Solve(dead, dead.Find(1, 1), dead.Find(3, 3)).empty());
    // ...and the teleporter as the only way.
    Open(dead, 6, 6, 6, 5);
    const auto hop = Solve(dead, dead.Find(1, 1), dead.Find(6, 5));
    EXPECT_EQ(hop, (std::vector<Cell*>{dead.Find(1, 1), dead.Find(6, 6), dead.Find(6, 5)}));

    // A fully masked region between start and end.
    auto masked = Load(
        ClosedLevel(4, 3, StartEnd("1,1", "4,1") + "<MaskedCells>2,1;2,2;2,3;3,1;3,2;3,3</MaskedCells>"));
    ASSERT_TRUE(masked) << masked.error();
    EXPECT_TRUE(masked->MazeSolutionForThisLevelFix.empty());

    // One-way doors: each cell's code disagrees with its neighbour, so the followers see sides that lead
    // nowhere and must give up rather than circle.
    for (BoardDesign design : kDesigns) {
        MazeBoard board = ClosedBoard(design, design == BoardDesign::Circle ? 5 : 7, 6);
        engine::RandomSource random(3);
        for (const auto& c : board.allCells()) {
            for (Side s : kAllSides) {
                WallObject* w = c->wall(s);
                if (w != nullptr && random.Range(0, 2) == 0) w->SetActive(false);
            }
        }
        Solve(board, board.CellAt(0), board.CellAt(board.CellCount() - 1));
        ClockWisePath(board, board.CellAt(0), board.CellAt(board.CellCount() - 1), nullptr,
                      StartPoint::Player);
        AntiClockWisePath(board, board.CellAt(1), board.CellAt(board.CellCount() / 2), nullptr,
                          StartPoint::Player);
    }
}

TEST(MazeSolver, ARestrictionKeepsTheSearchInsideAndTheLevelSolveIsKept) {
    MazeBoard board = RingBoard(4);
    CellSet left(board.CellCount());
    for (const auto& c : board.allCells()) {
        if (c->gridPos.column() <= 2) left.Insert(c);
    }
    SolveOptions options;
    options.TotalMazeCells = &left;
    const auto path = Solve(board, board.Find(2, 1), board.Find(2, 3), 1, options);
    ASSERT_FALSE(path.empty());
    for (const Cell* c : path) EXPECT_TRUE(left.Contains(c));

    // Move accuracy reads the load's own flag, which later solves leave alone.
    auto level = Load(ClosedLevel(2, 1, StartEnd()));
    ASSERT_TRUE(level);
    const bool atLoad = level->levelSingleSolution;
    level->SingleSolution = !atLoad;
    Solve(*level, level->Find(1, 1), level->Find(2, 1));
    EXPECT_EQ(level->levelSingleSolution, atLoad);
}

TEST(MazeSolver, RemoveLoopsKeepsOneCopyOfEachCell) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 5, 1);
    auto c = [&](int x) { return board.Find(x, 1); };
    std::vector<Cell*> path{c(1), c(2), c(3), c(2), c(4), c(5)};
    RemoveLoops(path, board.CellCount());
    EXPECT_EQ(path, (std::vector<Cell*>{c(1), c(2), c(4), c(5)}));
}

}  // namespace
}  // namespace game
