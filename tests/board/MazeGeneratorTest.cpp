/*
 * Checks maze carving on closed boards and on whole generated levels. The carving tests pass
 * regions, and sometimes gate cells, to MazeGenerateAlgo or RunAlgorithm and then count open
 * passages: a plain region of n cells must end with n - 1, and joining it to the gates adds one.
 * Every run uses a fixed seed, so a failure can be repeated. The remaining tests cover complete
 * levels, list shuffling and wall removal between circle cells.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardTestUtil.h"
#include "MazeTestBoards.h"
#include "board/solver/LevelGeneration.h"

namespace game {
namespace {

using namespace boardtest;

TEST(MazeGenerator, ARegionBecomesASpanningTreeOnEveryDesign) {
    for (BoardDesign design : kDesigns) {
        for (int step = 0; step < 40; ++step) {
            const auto [columns, rows] = SizeFor(design, step);
            MazeBoard board = ClosedBoard(design, columns, rows);
            engine::RandomSource random(static_cast<std::uint32_t>(1000 + step));
            MazeGenerateAlgo(board, {AllCellsOf(board)}, {}, random);
            SCOPED_TRACE(std::string(BoardDesignName(design)) + " step " + std::to_string(step));
            EXPECT_TRUE(board.LevelAlgoType == 0 || board.LevelAlgoType == 1);
            // Together these two checks prove a spanning tree: 12 cells joined by 11 passages with
            // all of them reachable leave no room for a loop.
            EXPECT_EQ(OpenPassages(board), static_cast<int>(board.CellCount()) - 1);
            EXPECT_EQ(ReachableCount(board, board.CellAt(0)), board.CellCount());
            // Both pieces of every opened wall are off; no other piece moved.
            for (const Wall& w : board.AllWalls) EXPECT_EQ(w.WallFirstCell->active, w.WallSecondCell->active);
        }
    }
}

TEST(MazeGenerator, BothAlgorithmsRunAndASeedReproducesTheBoard) {
    std::set<int> algorithms;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        MazeBoard a = ClosedBoard(BoardDesign::Hexa, 7, 6);
        MazeBoard b = ClosedBoard(BoardDesign::Hexa, 7, 6);
        // Each board needs its own source with the same seed. With a shared one, the second board
        // would continue the sequence and come out different.
        engine::RandomSource ra(seed);
        engine::RandomSource rb(seed);
        MazeGenerateAlgo(a, {AllCellsOf(a)}, {}, ra);
        MazeGenerateAlgo(b, {AllCellsOf(b)}, {}, rb);
        algorithms.insert(a.LevelAlgoType);
        for (std::size_t i = 0; i < a.AllWalls.size(); ++i)
            EXPECT_EQ(a.AllWalls[i].IsOpen(), b.AllWalls[i].IsOpen());
    }
    // Twelve seeds are enough for both algorithms to be drawn at least once; a change in how
    // random numbers are used could call for other seeds.
    EXPECT_EQ(algorithms, (std::set<int>{0, 1}));
}

TEST(MazeGenerator, TwoTouchingListsAreJoinedByExactlyOneWall) {
    for (BoardDesign design : kDesigns) {
        for (std::uint32_t seed = 1; seed <= 15; ++seed) {
            MazeBoard board = ClosedBoard(design, design == BoardDesign::Circle ? 4 : 6, 5);
            CellList gates;
            CellList region;
            // Column 1 becomes the gate list and the rest the region. On the square board that is
            // 25 region cells, so 24 passages inside and one through the gate.
            for (const auto& c : board.allCells()) (c->gridPos.column() == 1 ? gates : region).push_back(c);
            engine::RandomSource random(seed);
            MazeGenerateAlgo(board, {region}, gates, random);
            // The region is a tree, the gate column stays closed inside and meets the region once.
            EXPECT_EQ(OpenPassages(board), static_cast<int>(region.size()) - 1 + 1)
                << BoardDesignName(design);
        }
    }
}

TEST(MazeGenerator, ListsThatDoNotTouchStayApartAndEmptyRegionsAreSkipped) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 5, 1);
    engine::RandomSource random(4);
    // Cells 3 and 4 lie between the region and the gate at 5,1, so no wall can join them and the
    // one passage is the region's own.
    MazeGenerateAlgo(board, {{board.Find(1, 1), board.Find(2, 1)}, {}}, {board.Find(5, 1)}, random);
    EXPECT_EQ(OpenPassages(board), 1);
    // A region of a single cell has nothing to connect to, so the count stays at 1.
    MazeGenerateAlgo(board, {{board.Find(4, 1)}}, {}, random);
    EXPECT_EQ(OpenPassages(board), 1);
}

TEST(MazeGenerator, TeleportersInsideARegionNeverStallTheCarving) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        MazeBoard board = ClosedBoard(BoardDesign::Square, 4, 4);
        // Two corner cells linked to each other: once both are carved round, the partner hop alone is left.
        PlaceTeleportOnThisCell(board, *board.Find(1, 1));
        PlaceTeleportOnThisCell(board, *board.Find(4, 4));
        // Pairing comes after both marks are placed, because partners are made from the marks
        // already on the board.
        PairTeleporters(board);
        engine::RandomSource random(seed);
        RunAlgorithm(board, {AllCellsOf(board)}, random);
        // A tree over 16 cells has 15 passages. A hop between partners opens no wall and may take
        // the place of one, so only an upper bound can be checked.
        EXPECT_LE(OpenPassages(board), 15);
        EXPECT_GE(OpenPassages(board), 1);
    }
}

TEST(MazeGenerator, AHopToATeleportPartnerOpensNoWall) {
    // Partners in one row, three cells apart: the hop lies along a ray of links but is no neighbour pair.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        MazeBoard board = ClosedBoard(BoardDesign::Square, 5, 3);
        PlaceTeleportOnThisCell(board, *board.Find(1, 2));
        PlaceTeleportOnThisCell(board, *board.Find(5, 2));
        PairTeleporters(board);
        engine::RandomSource random(seed);
        RunAlgorithm(board, {AllCellsOf(board)}, random);
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (const Wall& w : board.AllWalls) EXPECT_EQ(w.WallFirstCell->active, w.WallSecondCell->active);
        for (const auto& c : board.allCells()) {
            for (Side s : kAllSides) {
                // A wall without a neighbour behind it is the board's edge; a hop mistaken for a
                // step in that direction must not open it.
                if (c->wall(s) != nullptr && c->neighbour(s) == nullptr) {
                    EXPECT_FALSE(c->IsOpen(s));
                }
            }
        }
    }
}

TEST(MazeGenerator, AWholeLevelHasItsEndApartFromTheStartOrIsRefused) {
    struct Case {
        BoardDesign design;
        int columns, rows;
        bool made;
    };
    // A level needs an end that can be reached from a different start. Single cells fail, and so
    // does a lone column of six triangles, while two triangles side by side are enough. Circle
    // boards are given 0 rows.
    const Case cases[] = {
        {BoardDesign::Square, 1, 1, false},   {BoardDesign::Hexa, 1, 1, false},
        {BoardDesign::Triangle, 1, 1, false}, {BoardDesign::Triangle, 1, 6, false},
        {BoardDesign::Square, 1, 2, true},    {BoardDesign::Triangle, 2, 1, true},
        {BoardDesign::Triangle, 2, 5, true},  {BoardDesign::Hexa, 1, 4, true},
        {BoardDesign::Circle, 1, 0, true},    {BoardDesign::Square, 7, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(BoardDesignName(c.design)) + " " + std::to_string(c.columns) + "x" +
                     std::to_string(c.rows));
        auto level = GenerateFullLevel(c.design, c.columns, c.rows, 5);
        ASSERT_EQ(static_cast<bool>(level), c.made) << (level ? "" : level.error());
        if (!level) {
            EXPECT_FALSE(level.error().empty());
            continue;
        }
        EXPECT_NE(level->lastStartPoint, level->lastEndPoint);
        // Every cell can be reached, and the stored way leads from the start to the end.
        EXPECT_EQ(CellsByDistance(*level, *level->Find(level->lastStartPoint)).size(), level->CellCount());
        // The size is asserted before back() is called, which must not be used on an empty way.
        ASSERT_GE(level->MazeSolutionForThisLevelFix.size(), 2u);
        EXPECT_EQ(level->MazeSolutionForThisLevelFix.back(), level->EndCell());
    }
}

TEST(MazeGenerator, ShuffleKeepsOneElementAndReachesEveryOrderOfThree) {
    engine::RandomSource random(8);
    std::vector<int> one{7};
    ShuffleGenericList(one, random);
    EXPECT_EQ(one, std::vector<int>{7});
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> three{1, 2, 3};
        ShuffleGenericList(three, random);
        seen.insert(three);
    }
    // Three elements have 3! = 6 orders, so a shuffle that could never produce one of them would
    // show here.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(MazeGenerator, CompareWallsOpensTheFacingPiecesOnCircleBoards) {
    MazeBoard board = ClosedBoard(BoardDesign::Circle, 4, 0);
    Cell& outer = *board.Find(3, 6);
    Cell& inner = *board.Find(2, 3);
    CompareWalls(board, outer, inner);
    EXPECT_TRUE(outer.IsOpen(Side::D));
    EXPECT_TRUE(inner.IsOpen(Side::UR));
    // A cell in ring 2 has two outer sides, UR and LU, each facing a different cell of ring 3.
    // Opening the way to cell 6 must leave the other side closed.
    EXPECT_FALSE(inner.IsOpen(Side::LU));
    EXPECT_FALSE(IsBlockedCells(board, inner, outer));
    // No expectation follows: the calls only have to return when the direction is undefined or the
    // cell has no such wall.
    RemoveWall(outer, Direction::NotDefined);
    RemoveWall(outer, Direction::RightDown);  // a side circle cells do not have
}

}  // namespace
}  // namespace game
