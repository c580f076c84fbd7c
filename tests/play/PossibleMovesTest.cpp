/*
 * Checks which direction markers PossibleMoves::Choose offers for a cell, and how marker names and
 * rotations follow from directions. The fixture carves a small maze out of a closed board, and the
 * tests vary the query or the end point to show when a way out gets an active marker, an inactive
 * one or none. The last two tests need no board and call the name and rotation helpers directly.
 */
#include <gtest/gtest.h>

#include "../board/MazeTestBoards.h"
#include "play/completion/PossibleMoves.h"

namespace game {
namespace {

// A corridor along row 2 of a 7 x 3 square board, with a one-cell pocket above (4,2).
class PossibleMovesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // x runs from 1 to 6, opening (1,2)-(2,2) up to (6,2)-(7,2), so the seven cells of the row
        // form one corridor.
        for (int x = 1; x < 7; ++x) boardtest::Open(board, x, 2, x + 1, 2);
        boardtest::Open(board, 4, 2, 4, 3);
    }
    // Folds the active flag into the name, so one comparison covers the choice of markers, their
    // order and their state.
    std::vector<std::string> Names(const std::vector<MarkerSpot>& spots) const {
        std::vector<std::string> names;
        for (const MarkerSpot& s : spots) names.push_back(s.name + (s.active ? "" : " (inactive)"));
        return names;
    }
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, 7, 3);
};

TEST_F(PossibleMovesTest, TheWayBackCarriesAnInactiveMarkerAndAPocketNone) {
    MarkerQuery query;
    query.cameFrom = board.Find(3, 2);
    const auto spots = PossibleMoves::Choose(board, *board.Find(4, 2), query);
    EXPECT_EQ(Names(spots), (std::vector<std::string>{"PossibleMoveRight", "PossibleMoveLeft (inactive)"}));
    EXPECT_EQ(spots[0].d, Direction::Right);
    EXPECT_EQ(spots[0].nc, board.Find(5, 2));
}

TEST_F(PossibleMovesTest, APocketHoldingTheEndOrACoinGetsAMarker) {
    board.lastEndPoint = Pos(4, 3);
    // The query names no cell the token came from, so the way left is an ordinary active marker
    // here.
    EXPECT_EQ(Names(PossibleMoves::Choose(board, *board.Find(4, 2), {})),
              (std::vector<std::string>{"PossibleMoveUp", "PossibleMoveRight", "PossibleMoveLeft"}));

    // The end point is taken away again, so the coin alone accounts for the Up marker below.
    board.lastEndPoint = kNoPos;
    MarkerQuery coin;
    // Cells are compared by address, which works because Find returns a pointer to the board's own
    // cell.
    coin.hasBonusCoin = [this](const Cell& c) { return &c == board.Find(4, 3); };
    EXPECT_EQ(Names(PossibleMoves::Choose(board, *board.Find(4, 2), coin)),
              (std::vector<std::string>{"PossibleMoveUp", "PossibleMoveRight", "PossibleMoveLeft"}));
}

TEST_F(PossibleMovesTest, ACorridorThatDeadEndsWithinTwoCellsGetsNone) {
    // From (2,2) the way left is (1,2), the corridor's closed end.
    const auto spots = PossibleMoves::Choose(board, *board.Find(2, 2), {});
    EXPECT_EQ(Names(spots), (std::vector<std::string>{"PossibleMoveRight"}));
}

TEST_F(PossibleMovesTest, OnlyForTheJoystickEveryMarkerStaysInactive) {
    MarkerQuery query;
    query.onlyInJoyStick = true;
    for (const MarkerSpot& spot : PossibleMoves::Choose(board, *board.Find(4, 2), query))
        EXPECT_FALSE(spot.active);
}

TEST(PossibleMoves, MarkerNamesMapToDirectionsAndNothingElse) {
    EXPECT_EQ(PossibleMoves::DirectionOfMarker("PossibleMoveUp"), Direction::Up);
    EXPECT_EQ(PossibleMoves::DirectionOfMarker("PossibleMoveLeftUp"), Direction::LeftUp);
    EXPECT_EQ(PossibleMoves::DirectionOfMarker("PossibleMoveRightDown"), Direction::RightDown);
    // The whole name has to match: a bare prefix or a trailing suffix gives no direction.
    EXPECT_FALSE(PossibleMoves::DirectionOfMarker("PossibleMove"));
    EXPECT_FALSE(PossibleMoves::DirectionOfMarker("PossibleMoveUp(Clone)"));
}

TEST(PossibleMoves, MarkersTurnByDirectionAndLeanOnTriangleBoards) {
    Cell nc;
    nc.AddWall(Side::L);
    nc.AddWall(Side::R);
    EXPECT_FLOAT_EQ(PossibleMoves::Rotation(BoardDesign::Square, Direction::Up, nc), 270);
    // Down-left on a hexagon board lies 60 degrees below the row, where the neighbour is.
    EXPECT_FLOAT_EQ(PossibleMoves::Rotation(BoardDesign::Hexa, Direction::DownLeft, nc), 60);
    EXPECT_FLOAT_EQ(PossibleMoves::Rotation(BoardDesign::Triangle, Direction::Up, nc), 270) << "both closed";
    // With just the left wall open the marker leans 45 degrees, from 270 to 315; opening the right
    // wall too brings it back to 270.
    nc.wallL()->active = false;
    EXPECT_FLOAT_EQ(PossibleMoves::Rotation(BoardDesign::Triangle, Direction::Up, nc), 315);
    nc.wallR()->active = false;
    EXPECT_FLOAT_EQ(PossibleMoves::Rotation(BoardDesign::Triangle, Direction::Up, nc), 270) << "both open";
}

}  // namespace
}  // namespace game
