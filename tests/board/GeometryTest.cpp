/*
 * Builds boards of the four designs and checks their structure: which cell lies on each side, how
 * walls are shared, how large rings are and where cells are placed. Most tests go through one
 * helper with a fixed seed, then walk from cells to neighbours and wall records by pointer. A wall
 * is a single record reachable from both of its cells, and several checks look at it from each
 * end. The placement and ring checks call the formulas directly with numbers that can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"
#include "engine/core/Random.h"

namespace game {
namespace {

// The board is returned by value and the tests then follow pointers between its cells and walls,
// so those must survive a move. The check inside is the non-fatal kind because a fatal one needs a
// function returning void.
MazeBoard Build(BoardDesign design, int columns, int rows) {
    engine::RandomSource random(5);
    MazeBoard board;
    EXPECT_TRUE(BuildBoardCells(board, design, columns, rows, random));
    return board;
}

// An empty expectation means the side has no neighbour. For a circle the column count is the
// number of rings, and the ring sizes follow from it, so its cases pass 0 rows.
struct LinkCase {
    BoardDesign design;
    int columns;
    int rows;
    GridPos cell;
    Side side;
    std::optional<GridPos> expected;
};

TEST(BoardGrid, NeighbourTablesPerDesign) {
    // Where the next ring is twice as large, a cell touches two cells outwards: place 3 of ring 2
    // meets places 5 and 6 of ring 3. Rings 1 and 2 have equal sizes, so (1,1) meets just (2,1),
    // listed under LU. Places wrap round, which makes 12 the left neighbour of 1 on ring 3.
    const LinkCase cases[] = {
        // Circle of three rings (6, 6, 12 cells).
        {BoardDesign::Circle, 3, 0, Pos(3, 1), Side::D, Pos(2, 1)},
        {BoardDesign::Circle, 3, 0, Pos(3, 1), Side::L, Pos(3, 12)},
        {BoardDesign::Circle, 3, 0, Pos(3, 1), Side::R, Pos(3, 2)},
        {BoardDesign::Circle, 3, 0, Pos(3, 1), Side::LU, std::nullopt},
        {BoardDesign::Circle, 3, 0, Pos(3, 1), Side::UR, std::nullopt},
        {BoardDesign::Circle, 3, 0, Pos(2, 3), Side::LU, Pos(3, 5)},
        {BoardDesign::Circle, 3, 0, Pos(2, 3), Side::UR, Pos(3, 6)},
        {BoardDesign::Circle, 3, 0, Pos(1, 1), Side::L, Pos(1, 6)},
        {BoardDesign::Circle, 3, 0, Pos(1, 1), Side::D, std::nullopt},
        {BoardDesign::Circle, 3, 0, Pos(1, 1), Side::LU, Pos(2, 1)},
        // Hexagon rows: even rows sit half a cell to the right.
        {BoardDesign::Hexa, 4, 4, Pos(2, 2), Side::DL, Pos(2, 1)},
        {BoardDesign::Hexa, 4, 4, Pos(2, 2), Side::RD, Pos(3, 1)},
        {BoardDesign::Hexa, 4, 4, Pos(2, 2), Side::LU, Pos(2, 3)},
        {BoardDesign::Hexa, 4, 4, Pos(2, 2), Side::UR, Pos(3, 3)},
        {BoardDesign::Hexa, 4, 4, Pos(2, 3), Side::DL, Pos(1, 2)},
        {BoardDesign::Hexa, 4, 4, Pos(2, 3), Side::RD, Pos(2, 2)},
        {BoardDesign::Hexa, 4, 4, Pos(2, 3), Side::LU, Pos(1, 4)},
        {BoardDesign::Hexa, 4, 4, Pos(2, 3), Side::UR, Pos(2, 4)},
        // Triangle parity.
        {BoardDesign::Triangle, 3, 3, Pos(1, 1), Side::D, std::nullopt},
        {BoardDesign::Triangle, 3, 3, Pos(1, 1), Side::U, std::nullopt},
        {BoardDesign::Triangle, 3, 3, Pos(2, 1), Side::U, Pos(2, 2)},
        {BoardDesign::Triangle, 3, 3, Pos(2, 2), Side::D, Pos(2, 1)},
        {BoardDesign::Triangle, 3, 3, Pos(2, 2), Side::R, Pos(3, 2)},
    };
    for (const LinkCase& c : cases) {
        const MazeBoard board = Build(c.design, c.columns, c.rows);
        const Cell* cell = board.Find(c.cell);
        ASSERT_NE(cell, nullptr);
        const Cell* n = cell->neighbour(c.side);
        SCOPED_TRACE(std::string(BoardDesignName(c.design)) + " " + std::to_string(cell->gridPos.column()) +
                     "," + std::to_string(cell->gridPos.row()) + " " + SideName(c.side));
        if (c.expected) {
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->gridPos, *c.expected);
        } else {
            EXPECT_EQ(n, nullptr);
        }
    }
}

TEST(BoardGrid, SquareWallsAreSharedAndIndexedFromBothCells) {
    for (auto [columns, rows] : {std::pair{3, 4}, std::pair{1, 1}, std::pair{7, 2}, std::pair{10, 10}}) {
        const MazeBoard board = Build(BoardDesign::Square, columns, rows);
        EXPECT_EQ(board.CellCount(), static_cast<std::size_t>(columns * rows));
        // Walls between columns plus walls between rows, without the outer border. A 3 by 4 board
        // has 2*4 + 3*3 = 17, and a 1 by 1 board has none.
        EXPECT_EQ(board.AllWalls.size(),
                  static_cast<std::size_t>((columns - 1) * rows + columns * (rows - 1)));
        for (const auto& cell : board.allCells()) {
            for (Side s : kAllSides) {
                const Cell* n = cell->neighbour(s);
                // A side without a neighbour has no wall record, so it must be skipped before its
                // index is used.
                if (n == nullptr) continue;
                const Wall& w = board.AllWalls[static_cast<std::size_t>(cell->wallIndex(s))];
                EXPECT_TRUE(w.Joins(cell, n));
                // The record holds both cells' own pieces on the shared side.
                const bool first = w.FirstCell == cell;
                // Which of the two cells is stored first is left open; what matters is that each
                // piece stays paired with its own cell. The loop meets a shared wall once from
                // either cell, so both pairings get checked.
                EXPECT_EQ(first ? w.WallFirstCell : w.WallSecondCell, cell->wall(s));
            }
        }
    }
}

TEST(BoardGrid, EveryDesignRegistersOneWallPerNeighbourPair) {
    for (BoardDesign design : {BoardDesign::Hexa, BoardDesign::Triangle, BoardDesign::Circle}) {
        const MazeBoard board = Build(design, design == BoardDesign::Circle ? 12 : 9, 8);
        std::size_t links = 0;
        for (const auto& cell : board.allCells()) links += cell->AdjecentCells.size();
        // Adjacency is listed from both cells of a pair, so the links add up to twice the number
        // of walls.
        EXPECT_EQ(board.AllWalls.size() * 2, links) << BoardDesignName(design);
        for (const Wall& w : board.AllWalls) {
            ASSERT_NE(w.WallFirstCell, nullptr);
            ASSERT_NE(w.WallSecondCell, nullptr);
            // Comparing addresses also rules out duplicates: with a second record for the same
            // pair, the lookup could return only one of them and the other would fail here.
            EXPECT_EQ(board.WallBetween(*w.FirstCell, *w.SecondCell), &w);
            EXPECT_EQ(board.WallBetween(*w.SecondCell, *w.FirstCell), &w);
        }
    }
}

TEST(BoardGrid, RingSizesAndBounds) {
    const int sizes[] = {6, 6, 12, 24, 24, 24, 48, 48, 48, 48, 48, 48};
    // Rings count from 1, the array from 0. Sizes double at rings 3, 4 and 7, and again at 13.
    for (int ring = 1; ring <= 12; ++ring) EXPECT_EQ(CircleRingSize(ring), sizes[ring - 1]);
    EXPECT_EQ(CircleRingSize(13), 96);
    EXPECT_EQ(GetMazeRow(BoardDesign::Square, 7, 3), 7);
    // Ring 7 has 48 places, and 360 / 48 = 7.5 degrees.
    EXPECT_FLOAT_EQ(CircleAngleStep(7), 7.5f);
    engine::RandomSource random(1);
    MazeBoard board;
    // The size formula goes on past ring 12, but a board with 13 rings is refused. For squares the
    // limit lies between 100 and 101 columns. The same board object goes through the refused calls
    // and must still be usable for the last one.
    EXPECT_FALSE(BuildBoardCells(board, BoardDesign::Circle, 13, 0, random));
    EXPECT_FALSE(BuildBoardCells(board, BoardDesign::Square, 101, 3, random));
    EXPECT_FALSE(BuildBoardCells(board, BoardDesign::Hexa, 3, 0, random));
    EXPECT_TRUE(BuildBoardCells(board, BoardDesign::Square, 100, 100, random));
}

TEST(BoardGrid, CellPlacementAndSizes) {
    const CellMetrics square = CellMetricsFor(BoardDesign::Square, 0);
    const LocalPoint first = CellLocalPosition(BoardDesign::Square, square, 3, 4, 1, 1);
    // The grid is centred on the origin with 208 between cells: column 1 of 3 gives (1 - 2) * 208
    // = -208, row 1 of 4 gives (1 - 2.5) * 208 = -312.
    EXPECT_FLOAT_EQ(first.x, -208.0f);
    EXPECT_FLOAT_EQ(first.y, -312.0f);
    const CellMetrics hexa = CellMetricsFor(BoardDesign::Hexa, 0);
    EXPECT_FLOAT_EQ(hexa.BlockWeight, 7.5f);
    const LocalPoint even = CellLocalPosition(BoardDesign::Hexa, hexa, 2, 2, 1, 2);
    const LocalPoint odd = CellLocalPosition(BoardDesign::Hexa, hexa, 2, 2, 1, 1);
    // Both cells are in column 1, so the difference in x is purely the shift of the even row.
    EXPECT_FLOAT_EQ(even.x - odd.x, 180.0f);
    EXPECT_FLOAT_EQ(even.y - odd.y, 312.0f);
    EXPECT_FLOAT_EQ(CellMetricsFor(BoardDesign::Triangle, 10).cellSizeX, 212.0f);
    EXPECT_FLOAT_EQ(CellMetricsFor(BoardDesign::Triangle, 11).cellSizeY, 182.0f);
    EXPECT_FLOAT_EQ(CellMetricsFor(BoardDesign::Triangle, 3).cellSizeY, 180.0f);
    // Ring 3 has 12 places, 30 degrees apart; place 2 is one step from the first, and 360 - 30 =
    // 330.
    EXPECT_FLOAT_EQ(CircleCellRotation(Pos(3, 2)), 330.0f);
}

}  // namespace
}  // namespace game
