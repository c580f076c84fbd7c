/*
 * Checks board queries on small boards whose answers can be worked out by hand. The direction test
 * builds bare cells with BuildBoardCells; the others go through Load, so they also rest on the
 * level text being read correctly. Expected cells are fetched from the same board with Find and
 * compared as pointers, so identity counts, not equal contents.
 */
#include <gtest/gtest.h>

#include "BoardTestUtil.h"
#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardPlacement.h"
#include "board/geometry/BoardQueries.h"
#include "engine/core/Random.h"

namespace game {
namespace {

using boardtest::ClosedLevel;
using boardtest::Load;
using boardtest::StartEnd;

TEST(BoardQueries, DirectionBetweenCells) {
    engine::RandomSource random(1);
    MazeBoard square;
    ASSERT_TRUE(BuildBoardCells(square, BoardDesign::Square, 5, 3, random));
    const Cell& a = *square.Find(1, 2);
    EXPECT_EQ(GetDirectionOfNextCell(a, *square.Find(2, 2)), Direction::Right);
    // On a square board the direction follows from the positions alone: (4,2) is three columns
    // away and still lies Right. Cells that share neither row nor column, such as (1,2) and (2,3),
    // give NotDefined.
    EXPECT_EQ(GetDirectionOfNextCell(a, *square.Find(4, 2)), Direction::Right);
    EXPECT_EQ(GetDirectionOfNextCell(*square.Find(4, 2), a), Direction::Left);
    EXPECT_EQ(GetDirectionOfNextCell(a, *square.Find(1, 3)), Direction::Up);
    EXPECT_EQ(GetDirectionOfNextCell(a, *square.Find(2, 3)), Direction::NotDefined);
    EXPECT_EQ(GetDirectionOfNextCell(a, a), Direction::NotDefined);

    MazeBoard circle;
    ASSERT_TRUE(BuildBoardCells(circle, BoardDesign::Circle, 3, 0, random));
    const Cell& c = *circle.Find(3, 1);
    // Here x is the ring and y the place along it. Unlike on the square board, a cell compared
    // with itself gives Left, so a defined direction does not prove that the two cells differ.
    EXPECT_EQ(GetDirectionOfNextCell(c, c), Direction::Left);
    EXPECT_EQ(GetDirectionOfNextCell(c, *circle.Find(3, 7)), Direction::Left);
    EXPECT_EQ(GetDirectionOfNextCell(c, *circle.Find(2, 1)), Direction::Down);
    // Directions between rings are not mirrored: (3,1) sees (2,1) as Down, but the way back is
    // LeftUp. A reverse direction has to be asked for, not derived.
    EXPECT_EQ(GetDirectionOfNextCell(*circle.Find(2, 1), c), Direction::LeftUp);
    EXPECT_EQ(GetCellByDirection(c, Direction::Down), circle.Find(2, 1));
    EXPECT_EQ(GetCellByDirection(c, Direction::NotDefined), nullptr);
}

TEST(BoardQueries, BlockingWaysAndJunctions) {
    // A corridor 1,1 - 2,1 - 3,1 with 2,1 also open upward: a junction of three ways.
    auto board = Load(
        "<L><Maze><Column>10110000,11110000</Column><Column>00010000,11100000</Column>"
        "<Column>01110000,11110000</Column></Maze>" +
        StartEnd("1,1", "3,1") + "<TeleportCells>1,2;3,2</TeleportCells></L>");
    ASSERT_TRUE(board) << board.error();
    const Cell& left = *board->Find(1, 1);
    const Cell& middle = *board->Find(2, 1);
    EXPECT_FALSE(IsBlockedCells(*board, left, middle));
    EXPECT_TRUE(IsBlockedCells(*board, left, *board->Find(1, 2)));
    EXPECT_TRUE(IsBlockedCells(*board, left, *board->Find(3, 1)));                 // no shared wall
    EXPECT_FALSE(IsBlockedCells(*board, *board->Find(1, 2), *board->Find(3, 2)));  // teleport partners
    EXPECT_EQ(PossibleWaysForCell(middle),
              (std::vector<Cell*>{board->Find(3, 1), board->Find(1, 1), board->Find(2, 2)}));
    const std::vector<Cell*> corridor{board->Find(1, 1), board->Find(3, 1)};
    // The two lists differ only by (2,1), the cell with three ways, and that one cell raises the
    // count from 0 to 1.
    EXPECT_EQ(GetRemainingMoves(corridor), 0);
    const std::vector<Cell*> through{board->Find(1, 1), board->Find(2, 1), board->Find(3, 1)};
    EXPECT_EQ(GetRemainingMoves(through), 1);
    // The partner comes first among the neighbours.
    const auto n = GetNeighbours(*board, *board->Find(1, 2), nullptr, nullptr, false);
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n.front(), board->Find(3, 2));
    EXPECT_EQ(GetStartPoint(*board, StartPoint::Player), Pos(1, 1));
    EXPECT_TRUE(isAIFirstMove(*board));
}

TEST(BoardQueries, IceSlidesEndAtTheFirstCellOffTheIceOrAWall) {
    // A row of five open cells; cells 2 and 3 are ice.
    auto board = Load(
        "<L><Maze><Column>10110000</Column><Column>00110000</Column><Column>00110000</Column>"
        "<Column>00110000</Column><Column>01110000</Column></Maze>" +
        StartEnd("1,1", "5,1") + "<Ice>2,1;3,1</Ice></L>");
    ASSERT_TRUE(board) << board.error();
    Cell& start = *board->Find(1, 1);
    EXPECT_EQ(IceSlideEnd(*board, start, *board->Find(2, 1)), board->Find(4, 1));
    const auto slid = GetNeighbours(*board, start, nullptr, nullptr, false);
    EXPECT_EQ(slid, std::vector<Cell*>{board->Find(4, 1)});
    // The last argument decides whether ice counts: false gives the cell where the slide ends,
    // (4,1), and true the cell one step away, (2,1).
    const auto plain = GetNeighbours(*board, start, nullptr, nullptr, true);
    EXPECT_EQ(plain, std::vector<Cell*>{board->Find(2, 1)});
    // A closed side mid-slide stops on the last ice cell reached.
    board->Find(3, 1)->wall(Side::R)->SetActive(true);
    // Only (3,1)'s own half of the wall was switched on, and that is enough to stop the slide one
    // cell short of (4,1).
    EXPECT_EQ(IceSlideEnd(*board, start, *board->Find(2, 1)), board->Find(3, 1));
}

TEST(BoardQueries, TriangleOrientation) {
    auto board = Load(ClosedLevel(2, 2, StartEnd(), 2));
    ASSERT_TRUE(board);
    // Cells whose x + y is odd are the reversed ones: 2 + 1 and 1 + 2 give 3, while 1 + 1 and 2 +
    // 2 are even.
    EXPECT_TRUE(IsReverseTriangle(*board, *board->Find(2, 1)));
    EXPECT_TRUE(IsReverseTriangle(*board, *board->Find(1, 2)));
    EXPECT_FALSE(IsReverseTriangle(*board, *board->Find(1, 1)));
    EXPECT_FALSE(IsReverseTriangle(*board, *board->Find(2, 2)));
    auto square = Load(ClosedLevel(2, 2, StartEnd()));
    ASSERT_TRUE(square);
    // The same position is reversed on the triangle board above, so the answer depends on the
    // design as well as on x + y.
    EXPECT_FALSE(IsReverseTriangle(*square, *square->Find(2, 1)));
}

}  // namespace
}  // namespace game
