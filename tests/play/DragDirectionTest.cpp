#include <gtest/gtest.h>

#include "../board/MazeTestBoards.h"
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
        // Ring 2 has a second outward side; ring 1 does not, so its outward drag means left-up.
        {BoardDesign::Circle, Pos(2, 1), 60, {Side::UR, Side::LU}, D::UpRight},
        {BoardDesign::Circle, Pos(1, 1), 60, {Side::LU}, D::LeftUp},
        {BoardDesign::Circle, Pos(2, 1), 30, {Side::R, Side::UR}, D::Right},
        {BoardDesign::Circle, Pos(2, 1), 30, {Side::UR}, D::UpRight},
        {BoardDesign::Circle, Pos(2, 1), 150, {Side::LU}, D::LeftUp},
        {BoardDesign::Circle, Pos(2, 1), 250, {Side::D}, D::Down},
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

TEST(DragDirection, CircleTurnsTheAngleIntoTheRingCell) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Circle, 4, 0);
    const Cell& cell = *board.Find(3, 2);
    EXPECT_FLOAT_EQ(GetCircleElementRotation(3), 30);
    EXPECT_FLOAT_EQ(GetCircleElementRotation(13), 0);
    EXPECT_FLOAT_EQ(GetCircleElementRotation(0), 0);
    const float up = AngleForCell(BoardDesign::Circle, cell.gridPos, 90);
    EXPECT_FLOAT_EQ(up, 45);
    EXPECT_EQ(DragCandidates(BoardDesign::Circle, cell, up), (std::vector{Direction::UpRight}));
    const float steep = AngleForCell(BoardDesign::Circle, cell.gridPos, 80);
    EXPECT_FLOAT_EQ(steep, 35);
    EXPECT_EQ(DragCandidates(BoardDesign::Circle, cell, steep),
              (std::vector{Direction::Right, Direction::UpRight}));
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
