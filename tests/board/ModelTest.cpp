#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game
