/*
 * Tests the editor's maze carving: painting regions, joining them, leaving holes alone and
 * switching between algorithms. Regions are painted first, through Paint, and collect in the
 * EditorMaze; CreateMaze then adds the leftover cells as a region of their own and carves the
 * board. The results are judged by counting openings and reachable cells, not by comparing
 * layouts, so the checks hold for each seed tried. The last test covers WeightedMaze, which works
 * on a board without regions.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardTestUtil.h"
#include "MazeTestBoards.h"
#include "board/level/LevelWriter.h"
#include "board/solver/EditorMaze.h"
#include "board/solver/WeightedMaze.h"

namespace game::editor {
namespace {

using namespace boardtest;

// Open walls with one cell in each list.
int OpeningsBetween(const MazeBoard& board, const CellList& a, const CellList& b) {
    const auto in = [](const CellList& l, const Cell* c) {
        return std::find(l.begin(), l.end(), c) != l.end();
    };
    int open = 0;
    for (const Wall& w : board.AllWalls) {
        if (!w.IsOpen()) continue;
        // A wall may name its two cells in either order, so both are tried.
        if ((in(a, w.FirstCell) && in(b, w.SecondCell)) || (in(b, w.FirstCell) && in(a, w.SecondCell)))
            ++open;
    }
    return open;
}

// Passages between two open cells; a hole's pieces are all off but lead nowhere.
int OpenPassagesBetweenOpenCells(const MazeBoard& board) {
    int open = 0;
    for (const Wall& w : board.AllWalls) {
        open += !w.FirstCell->IsMasked() && !w.SecondCell->IsMasked() && !w.WallFirstCell->active &&
                        !w.WallSecondCell->active
                    ? 1
                    : 0;
    }
    return open;
}

// Walls are ignored here: two regions touch as soon as one cell of the first is adjacent to one of
// the second, even if the whole border between them is closed.
bool Touch(const CellList& a, const CellList& b) {
    for (const Cell* c : a) {
        for (const Cell* n : c->AdjecentCells) {
            if (std::find(b.begin(), b.end(), n) != b.end()) return true;
        }
    }
    return false;
}

// The block size travels in the maze settings, not in the call, so it stays set for whatever is
// painted next. The cell at (x, y) has to exist because Find is dereferenced unchecked; the block
// itself may run off the board and is then refused.
bool Paint(MazeBoard& board, EditorMaze& maze, int x, int y, int columns, int rows,
           engine::RandomSource& random) {
    maze.dngnColmns = columns;
    maze.dngnRows = rows;
    return PlaceDngnOnThisCell(board, maze, *board.Find(x, y), random);
}

TEST(EditorMaze, OneRegionWithoutTeleportersBecomesASpanningTreeOnEveryDesign) {
    for (BoardDesign design : kDesigns) {
        for (int step = 0; step < 30; ++step) {
            const auto [columns, rows] = SizeFor(design, step);
            MazeBoard board = ClosedBoard(design, columns, rows);
            EditorMaze maze;
            maze.algoType = step % 2;
            engine::RandomSource random(static_cast<std::uint32_t>(500 + step));
            CreateMaze(board, maze, random);
            SCOPED_TRACE(std::string(BoardDesignName(design)) + " step " + std::to_string(step));
            ASSERT_EQ(maze.Dongeons.size(), 1u);
            // Together with the next check this proves a tree: 16 cells, for example, need exactly
            // 15 openings. Openings alone could form a loop and leave a cell cut off, and
            // reachability alone would allow extra loops.
            EXPECT_EQ(OpenPassages(board), static_cast<int>(board.CellCount()) - 1);
            EXPECT_EQ(ReachableCount(board, board.CellAt(0)), board.CellCount());
            for (const Wall& w : board.AllWalls) EXPECT_EQ(w.WallFirstCell->active, w.WallSecondCell->active);
        }
    }
}

TEST(EditorMaze, EveryTwoTouchingRegionsGetOneOpeningAndOthersNone) {
    // A, B and C touch each other in the middle of a 10 x 7 board, D stands apart on the right; the rest
    // region surrounds all four.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        MazeBoard board = ClosedBoard(BoardDesign::Square, 10, 7);
        EditorMaze maze;
        engine::RandomSource random(seed);
        // The order of painting gives the indexes used below. A covers columns 2-3 and rows 2-3, B
        // columns 4-5 of the same rows, C columns 2-5 of rows 4-5, and D columns 8-9 of rows 2-3.
        // The leftover cells make the fifth region.
        ASSERT_TRUE(Paint(board, maze, 2, 2, 2, 2, random));
        ASSERT_TRUE(Paint(board, maze, 4, 2, 2, 2, random));
        ASSERT_TRUE(Paint(board, maze, 2, 4, 4, 2, random));
        ASSERT_TRUE(Paint(board, maze, 8, 2, 2, 2, random));
        maze.algoType = static_cast<int>(seed % 2);
        CreateMaze(board, maze, random);
        ASSERT_EQ(maze.Dongeons.size(), 5u);
        SCOPED_TRACE("seed " + std::to_string(seed));
        int joins = 0;
        for (std::size_t a = 0; a < maze.Dongeons.size(); ++a) {
            for (std::size_t b = a + 1; b < maze.Dongeons.size(); ++b) {
                const int expected = Touch(maze.Dongeons[a], maze.Dongeons[b]) ? 1 : 0;
                EXPECT_EQ(OpeningsBetween(board, maze.Dongeons[a], maze.Dongeons[b]), expected)
                    << a << "," << b;
                joins += expected;
            }
        }
        // Four openings would be enough to link five regions; the other three close loops, so a
        // board with painted regions need not be a spanning tree.
        EXPECT_EQ(joins, 7);  // the six pairs of A, B, C and the rest, and D with the rest
        EXPECT_EQ(OpeningsBetween(board, maze.Dongeons[0], maze.Dongeons[3]), 0);
        EXPECT_EQ(ReachableCount(board, board.CellAt(0)), board.CellCount());
    }
}

TEST(EditorMaze, HolesStayOpenAndCellsNoCarvingReachesStayClosed) {
    // The masked middle column cuts the rest region in two: one half is carved, the other keeps every
    // wall. The cell masked after its region was painted gets no passage either.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        MazeBoard board = ClosedBoard(BoardDesign::Square, 5, 3);
        EditorMaze maze;
        engine::RandomSource random(seed);
        // Only the board's list of masked cells is filled, not the cells' own cellType. The
        // IsMasked check below counts on CreateMaze carrying the list over to the cells.
        for (int row = 1; row <= 3; ++row) board.MaskedCellsss.push_back(board.Find(3, row));
        CreateMaze(board, maze, random);
        int closedCells = 0;
        for (const Cell* c : board.allCells()) {
            int shown = 0, sides = 0;
            for (Side s : kAllSides) {
                if (const WallObject* w = c->wall(s)) {
                    ++sides;
                    shown += w->active ? 1 : 0;
                }
            }
            if (c->IsMasked()) {
                EXPECT_EQ(shown, 0) << "a hole keeps a wall";
            } else if (shown == sides) {
                ++closedCells;
            }
        }
        EXPECT_EQ(closedCells, 6);  // the half the carving never reached
        // Each half has 2 x 3 cells, and a tree over the six carved ones takes 5 openings.
        EXPECT_EQ(OpenPassagesBetweenOpenCells(board), 5);
    }
    MazeBoard board = ClosedBoard(BoardDesign::Square, 3, 3);
    EditorMaze maze;
    engine::RandomSource random(3);
    // Painting has to come before masking: a cell that is already masked is left out of the block,
    // and the case wanted here is a region that still contains the hole.
    ASSERT_TRUE(Paint(board, maze, 1, 1, 3, 3, random));
    board.MaskedCellsss.push_back(board.Find(2, 2));
    CreateMaze(board, maze, random);
    for (const Cell* n : board.Find(2, 2)->AdjecentCells)
        EXPECT_TRUE(IsBlockedCells(board, *n, *board.Find(2, 2)));
    // The eight cells round the hole still form one tree, which takes 7 openings.
    EXPECT_EQ(OpenPassagesBetweenOpenCells(board), 7);
}

TEST(EditorMaze, SuccessiveCreatesAlternateTheAlgorithmFromTheBacktracker) {
    MazeBoard board = ClosedBoard(BoardDesign::Hexa, 5, 5);
    // One object serves all three runs because it carries the algorithm choice from one create to
    // the next; a new one starts with 0.
    EditorMaze maze;
    engine::RandomSource random(8);
    std::vector<int> algorithms;
    for (int run = 0; run < 3; ++run) {
        CreateMaze(board, maze, random);
        // As a save after each create writes it.
        const std::string text = WriteLevelFile(board);
        const auto at = text.find("<LevelAlgoType>");
        ASSERT_NE(at, std::string::npos);
        // The tag is 15 characters long, so this reads the single digit right behind it.
        algorithms.push_back(text[at + 15] - '0');
        EXPECT_EQ(maze.Dongeons.size(), 1u) << "a later run adds no second rest region";
    }
    EXPECT_EQ(algorithms, (std::vector<int>{0, 1, 0}));
}

TEST(EditorMaze, BlocksMapRingsByLengthAndRefuseWhatLeavesTheBoard) {
    MazeBoard circle = ClosedBoard(BoardDesign::Circle, 5, 0);
    ASSERT_EQ(GetMazeRow(circle, 3), 12);
    ASSERT_EQ(GetMazeRow(circle, 4), 24);
    std::vector<GridPos> got;
    // Ring 4 is twice as long as ring 3, so place p of ring 3 faces places 2p - 1 and 2p of ring
    // 4. Places 5 and 6 bring in 9 to 12, which makes a 2 x 2 block six cells large. The
    // comparison fixes the order too, with the higher place of each pair first.
    for (const Cell* c : DngnBlock(circle, *circle.Find(3, 5), 2, 2)) got.push_back(c->gridPos);
    EXPECT_EQ(got,
              (std::vector<GridPos>{Pos(3, 5), Pos(3, 6), Pos(4, 10), Pos(4, 9), Pos(4, 12), Pos(4, 11)}));
    // Round the ring: position 13 of ring 3 is its first cell again.
    got.clear();
    for (const Cell* c : DngnBlock(circle, *circle.Find(3, 12), 1, 2)) got.push_back(c->gridPos);
    EXPECT_EQ(got, (std::vector<GridPos>{Pos(3, 12), Pos(3, 1)}));

    struct Case {
        int x, y, columns, rows;
        bool painted;
    };
    const Case cases[] = {
        {1, 3, 3, 3, false},                       // rows 3 to 5 of a 4-row board
        {3, 1, 3, 1, false},                       // columns 3 to 5 of 4
        {2, 2, 3, 3, true},  {1, 1, 2, 2, false},  // overlaps the block above
        {1, 1, 1, 1, true},
    };
    MazeBoard board = ClosedBoard(BoardDesign::Square, 4, 4);
    EditorMaze maze;
    engine::RandomSource random(2);
    // The cases share one board and one maze, so their order matters: the fourth is refused only
    // because the third has already claimed (2,2).
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const std::size_t before = maze.Dongeons.size();
        EXPECT_EQ(Paint(board, maze, c.x, c.y, c.columns, c.rows, random), c.painted);
        EXPECT_EQ(maze.Dongeons.size(), before + (c.painted ? 1 : 0));
    }
    // The id is built from the cell the block was painted at. (1,2) lay in the refused 2 x 2
    // block, so its empty id shows that a refusal leaves no mark behind.
    EXPECT_EQ(board.Find(3, 3)->DngnId, "2-2");
    EXPECT_TRUE(board.Find(1, 2)->DngnId.empty());
    // Removing gives the cells back; a cell of no region removes nothing.
    EXPECT_TRUE(RemoveDngnFromThisCell(board, maze, *board.Find(4, 4)));
    // The region was removed through (4,4), yet (3,3) is free as well: one cell is enough to name
    // the whole region.
    EXPECT_TRUE(board.Find(3, 3)->DngnId.empty());
    EXPECT_FALSE(RemoveDngnFromThisCell(board, maze, *board.Find(4, 4)));
    // A masked cell of a block stays out of it.
    board.Find(3, 3)->cellType = 1;
    ASSERT_TRUE(Paint(board, maze, 2, 2, 3, 3, random));
    EXPECT_TRUE(board.Find(3, 3)->DngnId.empty());
    EXPECT_EQ(maze.Dongeons.back().size(), 8u);
}

TEST(EditorMaze, TeleportersInARegionNeverStallTheCarving) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        MazeBoard board = ClosedBoard(BoardDesign::Square, 4, 4);
        PlaceTeleportOnThisCell(board, *board.Find(1, 1));
        PlaceTeleportOnThisCell(board, *board.Find(4, 4));
        PairTeleporters(board);
        EditorMaze maze;
        maze.algoType = 0;
        engine::RandomSource random(seed);
        CreateMaze(board, maze, random);
        // Each hop to an unvisited partner starts a piece of its own; no wall opens twice.
        EXPECT_LE(OpenPassages(board), 15);
        // One tree over 16 cells takes 15 openings. If the carving hops to the partner once, the
        // cells fall into two trees and take 16 - 2 = 14.
        EXPECT_GE(OpenPassages(board), 14);
    }
}

TEST(EditorMaze, TheWeightedGeneratorEndsWithItsPassagesJoined) {
    for (BoardDesign design : kDesigns) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            const auto [columns, rows] = SizeFor(design, static_cast<int>(seed));
            MazeBoard board = ClosedBoard(design, columns, rows, seed);
            WeightedMaze weighted(board);
            engine::RandomSource random(seed);
            weighted.Run(random);
            const auto& white = weighted.whiteCells();
            ASSERT_FALSE(white.empty());
            EXPECT_EQ(std::set<Cell*>(white.begin(), white.end()).size(), white.size());
            // As many cells can be reached as were turned white, so the passages neither fall
            // apart nor lead further. Cells that never became white are not checked, so the
            // generator is not required to fill the board.
            EXPECT_EQ(ReachableCount(board, white.front()), white.size());
        }
    }
    MazeBoard holes = ClosedBoard(BoardDesign::Square, 2, 2);
    for (Cell* c : holes.allCells()) holes.MaskedCellsss.push_back(c);
    WeightedMaze weighted(holes);
    engine::RandomSource random(1);
    // With all cells masked there is nowhere to begin, and SetStart reports this by returning
    // false.
    EXPECT_FALSE(weighted.SetStart(random));
}

}  // namespace
}  // namespace game::editor
