#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"
#include "board/model/Cell.h"
#include "board/model/Enemy.h"
#include "board/model/Trap.h"
#include "engine/core/Random.h"

namespace game {
namespace {

TEST(MazeModel, NewRecordsStartAtTheirDefaults) {
    const Cell cell;
    EXPECT_TRUE(cell.AdjecentCells.empty());
    EXPECT_TRUE(cell.DngnId.empty());
    for (Side s : kAllSides) {
        EXPECT_EQ(cell.wallIndex(s), 0);
        EXPECT_EQ(cell.neighbour(s), nullptr);
        EXPECT_EQ(cell.wall(s), nullptr);
    }
    EXPECT_EQ(cell.cellType, 0);
    EXPECT_FALSE(cell.isIce);

    const Enemy enemy;
    EXPECT_EQ(enemy.limitLeft, -1);
    EXPECT_EQ(enemy.limitRight, -1);
    EXPECT_EQ(enemy.limitUp, -1);
    EXPECT_EQ(enemy.limitDown, -1);
    EXPECT_EQ(static_cast<int>(enemy.dir), 8);
    EXPECT_FLOAT_EQ(enemy.speed, 1.0f);
    EXPECT_TRUE(enemy.availableCell.empty());

    const Trap trap;
    EXPECT_FLOAT_EQ(trap.speed, 1.0f);
    EXPECT_FLOAT_EQ(trap.delay, 1.0f);
    EXPECT_EQ(trap.dir, TrapDirection::Up);
}

TEST(MazeModel, EnumerationsKeepTheirFileValues) {
    EXPECT_EQ(static_cast<int>(Direction::LeftUp), 7);
    EXPECT_EQ(static_cast<int>(BoardDesign::Circle), 3);
    EXPECT_EQ(static_cast<int>(TrapDirection::T_Down_Right), 18);
    EXPECT_EQ(static_cast<int>(MazeDifficulty::MediumPlus), 3);
    EXPECT_EQ(static_cast<int>(TriangleSide::NotDefined), 2);
}

TEST(MazeModel, AMissingWallPieceIsClosedUnlikeASwitchedOffOne) {
    engine::RandomSource random(3);
    MazeBoard board;
    ASSERT_TRUE(BuildBoardCells(board, BoardDesign::Hexa, 2, 2, random));
    Cell& c = *board.Find(1, 1);
    EXPECT_EQ(c.wall(Side::U), nullptr);
    EXPECT_FALSE(c.IsOpen(Side::U));
    c.wall(Side::R)->SetActive(false);
    EXPECT_TRUE(c.IsOpen(Side::R));
    EXPECT_FALSE(c.IsOpen(Side::L));
}

// The position lookup answers every position a cell was added at, whatever its kind, and no other; the
// cells come in an order that grows the lookup's table several times, in both directions.
TEST(MazeModel, FindAnswersEveryAddedPositionAndNoOther) {
    MazeBoard board;
    const GridPos added[] = {Pos(1, 1),    Pos(1, 40),      Pos(90, 2),   Pos(3, 3),
                             Pos(0, 0),    Pos(100, 100),   {2.5f, 1.0f}, {-1.0f, 4.0f},
                             Pos(5000, 7), Pos(1023, 1023), Pos(1024, 1), {1.0f, -0.0f}};
    std::vector<Cell*> cells;
    for (GridPos p : added) cells.push_back(&board.AddCell(p));
    for (std::size_t i = 0; i < std::size(added); ++i)
        EXPECT_EQ(board.Find(added[i]), cells[i]) << added[i].x << "," << added[i].y;
    EXPECT_EQ(board.Find(1, 0), cells.back());  // -0 is 0, as the positions compare
    const GridPos absent[] = {Pos(2, 1),          Pos(1, 2),     {1.5f, 1.0f},  {2.5f, 2.0f},
                              Pos(-1, -1),        Pos(101, 100), Pos(5000, 8),  Pos(1023, 1022),
                              {std::nanf(""), 1}, {1e30f, 1.0f}, Pos(127, 127), Pos(0, 1)};
    for (GridPos p : absent) EXPECT_EQ(board.Find(p), nullptr) << p.x << "," << p.y;

    // A later cell of the same position takes the lookup over; a cleared board finds nothing.
    Cell& again = board.AddCell(Pos(3, 3));
    EXPECT_EQ(board.Find(3, 3), &again);
    Cell& fractionAgain = board.AddCell({2.5f, 1.0f});
    EXPECT_EQ(board.Find({2.5f, 1.0f}), &fractionAgain);
    board.ClearCells();
    for (GridPos p : added) EXPECT_EQ(board.Find(p), nullptr);
    Cell& afresh = board.AddCell(Pos(2, 2));
    EXPECT_EQ(board.Find(2, 2), &afresh);

    // The cells go with a moved board; the board left behind finds none.
    MazeBoard moved = std::move(board);
    EXPECT_EQ(moved.Find(2, 2), &afresh);
    EXPECT_EQ(board.Find(2, 2), nullptr);  // NOLINT(bugprone-use-after-move)
}

// The wall records of a built board pair every pair of neighbours once, whichever of the two is met first.
TEST(MazeModel, EveryNeighbouringPairSharesExactlyOneWallRecord) {
    for (BoardDesign design :
         {BoardDesign::Square, BoardDesign::Hexa, BoardDesign::Triangle, BoardDesign::Circle}) {
        engine::RandomSource random(5);
        MazeBoard board;
        ASSERT_TRUE(BuildBoardCells(board, design, design == BoardDesign::Circle ? 4 : 7, 6, random));
        std::size_t pairs = 0;
        for (const Cell* c : board.allCells()) {
            for (const Cell* n : c->AdjecentCells) {
                const Wall* wall = board.WallBetween(*c, *n);
                ASSERT_NE(wall, nullptr) << BoardDesignName(design);
                EXPECT_EQ(wall, board.WallBetween(*n, *c));
                if (c->index < n->index) ++pairs;
            }
        }
        EXPECT_EQ(board.AllWalls.size(), pairs) << BoardDesignName(design);
    }
}

}  // namespace
}  // namespace game
