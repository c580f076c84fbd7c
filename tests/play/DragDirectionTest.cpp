#include <gtest/gtest.h>

#include "../board/MazeTestBoards.h"
#include "board/geometry/BoardGeometry.h"
#include "play/input/DragDirection.h"

namespace game {
namespace {

TEST(DragDirection, AngleOfTheDragRelativeToTheBoard) {
    EXPECT_FLOAT_EQ(DragAngle({0, 0}, {10, 0}, 0), 360);
    EXPECT_FLOAT_EQ(DragAngle({0, 0}, {0, 10}, 0), 90);
    EXPECT_FLOAT_EQ(DragAngle({0, 0}, {-10, 0}, 0), 180);
    EXPECT_FLOAT_EQ(DragAngle({0, 0}, {0, -10}, 0), 270);
    // A board turned a quarter for landscape: a drag up the screen is a drag to the board's right.
    EXPECT_FLOAT_EQ(AngleForCell(BoardDesign::Square, Pos(1, 1), DragAngle({0, 0}, {0, 10}, 90)), 0);
    EXPECT_FLOAT_EQ(AngleForCell(BoardDesign::Square, Pos(1, 1), DragAngle({0, 0}, {10, 0}, 90)), 270);
}

TEST(DragDirection, SectorsAtTheirBounds) {
    EXPECT_EQ(DragSector(0), 0);
    EXPECT_EQ(DragSector(22.5f), 1);
    EXPECT_EQ(DragSector(89.99f), 3);
    EXPECT_EQ(DragSector(90), 3);
    EXPECT_EQ(DragSector(90.01f), 4);
    EXPECT_EQ(DragSector(112.5f), 5);
    EXPECT_EQ(DragSector(337.5f), 15);
    EXPECT_EQ(DragSector(360), 15);
    EXPECT_EQ(DragSector(-0.5f), -1);
    EXPECT_EQ(DragSector(360.5f), -1);
    // Wrapped once from each side, no further.
    EXPECT_FLOAT_EQ(AngleForCell(BoardDesign::Square, Pos(1, 1), 370), 10);
    EXPECT_FLOAT_EQ(AngleForCell(BoardDesign::Square, Pos(1, 1), -30), 330);
    EXPECT_EQ(DragSector(AngleForCell(BoardDesign::Square, Pos(1, 1), -400)), -1);
}

struct AngleCase {
    BoardDesign design;
    GridPos cell;  // the token's cell, on a closed board of the design
    float angle;   // already in the cell's frame
    std::vector<Side> open;
    Direction expected;
};

TEST(DragDirection, TablePerDesign) {
    using D = Direction;
    const std::vector<Side> square = {Side::U, Side::R, Side::D, Side::L};
    const std::vector<Side> hexa = {Side::UR, Side::R, Side::RD, Side::DL, Side::L, Side::LU};
    const std::vector<AngleCase> cases = {
        {BoardDesign::Square, Pos(2, 2), 45, square, D::Up},
        {BoardDesign::Square, Pos(2, 2), 44.99f, square, D::Right},
        {BoardDesign::Square, Pos(2, 2), 135, square, D::Left},
        {BoardDesign::Square, Pos(2, 2), 134.99f, square, D::Up},
        {BoardDesign::Square, Pos(2, 2), 225, square, D::Down},
        {BoardDesign::Square, Pos(2, 2), 315, square, D::Right},
        {BoardDesign::Square, Pos(2, 2), 360, square, D::Right},
        {BoardDesign::Square, Pos(2, 2), 0, square, D::Right},
        {BoardDesign::Square, Pos(2, 2), 90, {Side::R, Side::D, Side::L}, D::NotDefined},
        {BoardDesign::Hexa, Pos(2, 2), 30, hexa, D::UpRight},
        {BoardDesign::Hexa, Pos(2, 2), 30, {Side::R}, D::Right},
        {BoardDesign::Hexa, Pos(2, 2), 90, hexa, D::UpRight},
        {BoardDesign::Hexa, Pos(2, 2), 90.01f, hexa, D::LeftUp},
        {BoardDesign::Hexa, Pos(2, 2), 140, {Side::L}, D::Left},
        {BoardDesign::Hexa, Pos(2, 2), 210, hexa, D::DownLeft},
        {BoardDesign::Hexa, Pos(2, 2), 225, hexa, D::DownLeft},
        {BoardDesign::Hexa, Pos(2, 2), 330, {Side::R}, D::Right},
        {BoardDesign::Hexa, Pos(2, 2), 337.5f, hexa, D::Right},
        // Column + row odd: the cell points down and has an upper side.
        {BoardDesign::Triangle, Pos(2, 1), 30, {Side::R, Side::U}, D::Right},
        {BoardDesign::Triangle, Pos(2, 1), 30, {Side::U}, D::Up},
        {BoardDesign::Triangle, Pos(2, 1), 270, {Side::R, Side::L}, D::Right},
        {BoardDesign::Triangle, Pos(2, 1), 269.99f, {Side::R, Side::L}, D::Left},
        {BoardDesign::Triangle, Pos(2, 1), 140, {Side::U}, D::Up},
        // Column + row even: the cell points up and has a lower side.
        {BoardDesign::Triangle, Pos(2, 2), 90, {Side::R, Side::L}, D::Right},
        {BoardDesign::Triangle, Pos(2, 2), 90.01f, {Side::R, Side::L}, D::Left},
        {BoardDesign::Triangle, Pos(2, 2), 210, {Side::D}, D::Down},
        {BoardDesign::Triangle, Pos(2, 2), 320, {Side::R, Side::D}, D::Right},
        {BoardDesign::Triangle, Pos(2, 2), 320, {Side::D}, D::Down},
        {BoardDesign::Triangle, Pos(2, 2), 340, {Side::D}, D::NotDefined},
    };
    for (const AngleCase& c : cases) {
        MazeBoard board = boardtest::ClosedBoard(c.design, 4, c.design == BoardDesign::Circle ? 0 : 4);
        Cell& cell = *board.Find(c.cell);
        for (Side s : c.open) {
            ASSERT_TRUE(cell.hasWall[SlotIndex(s)]) << SideName(s);
        }
        for (Side s : c.open) cell.wall(s)->SetActive(false);
        EXPECT_EQ(DirectionForDrag(c.design, cell, c.angle), c.expected)
            << BoardDesignName(c.design) << " at " << c.angle;
    }
}

TEST(DragDirection, RingCellsOfferTheSidesWhoseNeighbourLiesNearest) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Circle, 4, 0);
    // A ring's first cell lies just right of straight up; its middle is the frame's outward direction.
    EXPECT_FLOAT_EQ(RingCellAngle(Pos(3, 2)), 45);
    EXPECT_FLOAT_EQ(AngleForCell(BoardDesign::Circle, Pos(3, 2), 45), 90);
    EXPECT_FLOAT_EQ(RingCellAngle(Pos(1, 1)), 60);
    EXPECT_FLOAT_EQ(GetCircleElementRotation(3), 30);
    EXPECT_FLOAT_EQ(GetCircleElementRotation(13), 0);

    // Ring 2's cells are 60 degrees wide: straight out through the middle lies between its two outer
    // neighbours, each about 35 degrees off, and both come before the sides along the ring.
    Cell& cell = *board.Find(2, 1);
    for (Side s : {Side::R, Side::L, Side::UR, Side::LU, Side::D}) cell.wall(s)->SetActive(false);
    const float outward = AngleForCell(BoardDesign::Circle, cell.gridPos, RingCellAngle(cell.gridPos));
    EXPECT_EQ(DragCandidates(BoardDesign::Circle, cell, outward).size(), 2u);
    const float towardsUpRight =
        AngleForCell(BoardDesign::Circle, cell.gridPos,
                     CellBearing(BoardDesign::Circle, cell.gridPos, cell.CellUR()->gridPos));
    EXPECT_EQ(DragCandidates(BoardDesign::Circle, cell, towardsUpRight).front(), Direction::UpRight);
    // The old sector table sent a drag 15 degrees right of that neighbour along the ring instead.
    EXPECT_EQ(DirectionForDrag(BoardDesign::Circle, cell, towardsUpRight - 15), Direction::UpRight);
    // Nothing lies more than 45 degrees off every neighbour: straight in is the inner cell only.
    const float inward = AngleForCell(BoardDesign::Circle, cell.gridPos, RingCellAngle(cell.gridPos) + 180);
    EXPECT_EQ(DragCandidates(BoardDesign::Circle, cell, inward), (std::vector{Direction::Down}));
    Cell& centre = *board.Find(1, 1);
    centre.wall(Side::LU)->SetActive(false);
    EXPECT_EQ(DirectionForDrag(
                  BoardDesign::Circle, centre,
                  AngleForCell(BoardDesign::Circle, centre.gridPos, RingCellAngle(centre.gridPos) + 180)),
              Direction::NotDefined);
}

TEST(DragDirection, SquareTutorialTakesOneDirectionPerStep) {
    EXPECT_TRUE(TutorialAllowsDirection(9, 0, Direction::Right));
    EXPECT_FALSE(TutorialAllowsDirection(9, 0, Direction::Down));
    EXPECT_TRUE(TutorialAllowsDirection(9, 1, Direction::Down));
    EXPECT_FALSE(TutorialAllowsDirection(9, 1, Direction::Left));
    EXPECT_TRUE(TutorialAllowsDirection(9, 2, Direction::Left));
    EXPECT_TRUE(TutorialAllowsDirection(9, -1, Direction::Up));
    EXPECT_TRUE(TutorialAllowsDirection(9, 3, Direction::Up));
    EXPECT_TRUE(TutorialAllowsDirection(10, 0, Direction::Down));
}

}  // namespace
}  // namespace game
