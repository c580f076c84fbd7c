#include <gtest/gtest.h>

#include "board/geometry/BoardBuilder.h"
#include "editor/play/PlayTestHazards.h"
#include "editor/play/PlayTestRules.h"

namespace game::editor {
namespace {

// A square board with every wall standing; Open takes down the wall on both of its cells.
struct Board {
    MazeBoard board;
    Board(int columns, int rows, BoardDesign design = BoardDesign::Square) {
        engine::RandomSource random(1);
        EXPECT_TRUE(BuildBoardCells(board, design, columns, rows, random));
        for (Cell* c : board.allCells())
            for (Side s : kAllSides)
                if (WallObject* w = c->wall(s)) w->SetActive(true);
    }
    Cell& At(int x, int y) { return *board.Find(x, y); }
    void Open(int x, int y, Side s) {
        Cell& c = At(x, y);
        c.wall(s)->SetActive(false);
        if (Cell* n = c.neighbour(s)) n->wall(OppositeSide(s))->SetActive(false);
    }
    std::vector<GridPos> Walk(Direction d, int x, int y) {
        std::vector<GridPos> out;
        for (const PlayStep& step : PlanMoveChain(board, d, At(x, y))) out.push_back(step.to->gridPos);
        return out;
    }
};

TEST(PlayTestRulesTest, AngleSectorsKeepTheirBoundariesInTheEarlierRow) {
    const struct {
        float angle;
        SwipeDirection sector;
    } cases[] = {
        {90.0f, SwipeDirection::Up_Right},      {112.5f, SwipeDirection::LeftUp_Up},
        {45.0f, SwipeDirection::UpRight_Up},    {100.0f, SwipeDirection::Up_Left},
        {0.0f, SwipeDirection::Right_Up},       {360.0f, SwipeDirection::Right_Down},
        {180.0f, SwipeDirection::Left_Down},    {270.0f, SwipeDirection::Down_Right},
        {22.5f, SwipeDirection::UpRight_Right}, {-1.0f, SwipeDirection::NotDefined},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SwipeDirectionName(SwipeSector(c.angle)), SwipeDirectionName(c.sector)) << c.angle;
    // From the drag's start to its end, counter-clockwise: straight right comes out as the full turn.
    EXPECT_NEAR(DragAngle(0, 0, 10, 0), 360.0f, 1e-3f);
    EXPECT_NEAR(DragAngle(0, 0, 0, 10), 90.0f, 1e-3f);
    EXPECT_NEAR(DragAngle(0, 0, -10, -10), 225.0f, 1e-3f);
}

TEST(PlayTestRulesTest, RingDragsAreTurnedByTheTokensPlace) {
    // Half a cell angle plus the drag turned by the places before the token's.
    EXPECT_FLOAT_EQ(RingDragAngle(90, 30, 1), 15);
    EXPECT_FLOAT_EQ(RingDragAngle(90, 30, 2), 45);
    EXPECT_FLOAT_EQ(RingDragAngle(350, 30, 12), 245);  // 605 taken back once
    EXPECT_FLOAT_EQ(RingDragAngle(10, 30, 1), 295);    // -65 brought up once
}

TEST(PlayTestRulesTest, SectorsChooseTheMoveOfEachDesign) {
    Board hexa(3, 3, BoardDesign::Hexa);
    const Cell& h = hexa.At(2, 2);
    EXPECT_EQ(MoveOfSector(SwipeSector(80), BoardDesign::Hexa, h), Direction::UpRight);
    EXPECT_EQ(MoveOfSector(SwipeSector(20), BoardDesign::Hexa, h), Direction::Right);
    EXPECT_EQ(MoveOfSector(SwipeSector(100), BoardDesign::Hexa, h), Direction::LeftUp);
    Board triangle(3, 3, BoardDesign::Triangle);
    EXPECT_EQ(MoveOfSector(SwipeSector(100), BoardDesign::Triangle, triangle.At(1, 1)), Direction::Left);
    EXPECT_EQ(MoveOfSector(SwipeSector(100), BoardDesign::Triangle, triangle.At(1, 2)), Direction::Up);
    Board square(2, 2);
    EXPECT_EQ(MoveOfSector(SwipeSector(100), BoardDesign::Square, square.At(1, 1)), Direction::Up);
    EXPECT_EQ(MoveOfSector(SwipeSector(240), BoardDesign::Square, square.At(1, 1)), Direction::Down);
    EXPECT_EQ(MoveOfSector(SwipeDirection::NotDefined, BoardDesign::Square, square.At(1, 1)),
              Direction::NotDefined);
}

TEST(PlayTestRulesTest, ACorridorIsFollowedThroughItsBendsToAJunction) {
    Board b(3, 3);
    b.Open(1, 1, Side::R);
    b.Open(2, 1, Side::U);
    b.Open(2, 2, Side::U);
    b.Open(2, 2, Side::R);  // a junction at (2, 2)
    b.Open(2, 3, Side::R);
    EXPECT_EQ(b.Walk(Direction::Right, 1, 1), (std::vector<GridPos>{Pos(2, 1), Pos(2, 2)}));
    EXPECT_EQ(b.Walk(Direction::Up, 2, 2), (std::vector<GridPos>{Pos(2, 3), Pos(3, 3)}));
    // A closed side moves nothing.
    EXPECT_TRUE(b.Walk(Direction::Left, 1, 1).empty());
}

TEST(PlayTestRulesTest, IceGoesStraightOnAtAJunctionAndTheEndStopsTheChain) {
    Board b(4, 2);
    for (int x = 1; x <= 3; ++x) b.Open(x, 1, Side::R);
    b.Open(2, 1, Side::U);
    EXPECT_EQ(b.Walk(Direction::Right, 1, 1), (std::vector<GridPos>{Pos(2, 1)}));
    b.At(2, 1).isIce = true;
    EXPECT_EQ(b.Walk(Direction::Right, 1, 1), (std::vector<GridPos>{Pos(2, 1), Pos(3, 1), Pos(4, 1)}));
    b.board.lastEndPoint = Pos(3, 1);
    EXPECT_EQ(b.Walk(Direction::Right, 1, 1), (std::vector<GridPos>{Pos(2, 1), Pos(3, 1)}));
    // Nothing leaves the end cell.
    EXPECT_TRUE(b.Walk(Direction::Right, 3, 1).empty());
}

TEST(PlayTestRulesTest, ATeleporterLandsOnItsPartnerAndFeedingPairsEnd) {
    Board b(3, 3);
    b.Open(1, 1, Side::R);
    b.Open(3, 3, Side::L);
    b.board.teleporterList.emplace_back(Pos(2, 1), Pos(3, 3));
    const auto steps = PlanMoveChain(b.board, Direction::Right, b.At(1, 1));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].kind, PlayStep::Kind::Jump);
    EXPECT_EQ(steps[1].to->gridPos, Pos(3, 3));

    // Two neighbouring ends open only to each other would send the token back and forth.
    Board loop(3, 1);
    loop.Open(1, 1, Side::R);
    loop.Open(2, 1, Side::R);
    loop.board.teleporterList.emplace_back(Pos(2, 1), Pos(3, 1));
    const auto bounded = PlanMoveChain(loop.board, Direction::Right, loop.At(1, 1));
    ASSERT_FALSE(bounded.empty());
    EXPECT_LE(bounded.size(), 3u);
}

TEST(PlayTestRulesTest, AnOpenSideWithoutACellBeyondStops) {
    Board b(2, 1);
    b.Open(1, 1, Side::R);
    b.At(2, 1).wall(Side::R)->SetActive(false);  // the board's edge, open
    EXPECT_EQ(b.Walk(Direction::Right, 1, 1), (std::vector<GridPos>{Pos(2, 1)}));
    EXPECT_TRUE(b.Walk(Direction::Right, 2, 1).empty());
}

TEST(PlayTestRulesTest, AnEnemyInADeadEndTurnsBack) {
    Board b(3, 1);
    b.Open(1, 1, Side::R);
    b.Open(2, 1, Side::R);
    engine::RandomSource random(3);
    // At (3, 1), having come from the left: only the way back.
    EXPECT_EQ(NextEnemyCell(b.board, b.At(3, 1), nullptr, Direction::Right, random), &b.At(2, 1));
    // In the corridor it never turns back while it can go on.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(NextEnemyCell(b.board, b.At(2, 1), nullptr, Direction::Right, random), &b.At(3, 1));
    // Its area keeps it in: a dictionary holding only its own cell leaves no way.
    CellDictionary own{{Pos(2, 1), &b.At(2, 1)}};
    EXPECT_EQ(NextEnemyCell(b.board, b.At(2, 1), &own, Direction::Right, random), nullptr);
    // The way behind through a closed wall is no way.
    EXPECT_EQ(NextEnemyCell(b.board, b.At(1, 1), nullptr, Direction::Right, random), &b.At(2, 1));
    Board closed(2, 1);
    EXPECT_EQ(NextEnemyCell(closed.board, closed.At(2, 1), nullptr, Direction::Right, random), nullptr);
}

}  // namespace
}  // namespace game::editor
