/*
 * Checks what placement calls on a Gameplay board do to its lists and to the objects under its
 * cells, and what a reset keeps or drops. The tests open a level through the fixture, call
 * Gameplay directly and then compare the board's lists with the scene. The lists change as soon as
 * a placement call returns, while a removed arrow or figure is looked up after a Step, so list
 * checks may come before the step and scene checks after it.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/ui/widgets/Text.h"

namespace game::testing {
namespace {

using engine::GameObject;

class GameplayPlacementTest : public PlayFixture {
protected:
    Gameplay& Square() { return OpenLevel(Fixture("SquareMaskedEdge.xml")); }
    // Dereferences the lookup directly, so callers must name a cell that exists on the opened
    // board.
    static Cell& At(Gameplay& board, int c, int r) { return *board.board.Find(c, r); }
};

TEST_F(GameplayPlacementTest, ReverseTrianglesAreTheCellsWhoseColumnAndRowDifferInParity) {
    Gameplay& triangle = OpenLevel(Asset("Levels/Level-32.xml"));
    ASSERT_EQ(triangle.board.LevelBoardDesign, BoardDesign::Triangle);
    struct Case {
        int c, r;
        bool reverse;
    };
    // Column plus row is odd for the reversed cells, 2 + 1 = 3 and 1 + 2 = 3, and even for the
    // others, 1 + 1 = 2 and 2 + 2 = 4.
    for (const Case& k : {Case{2, 1, true}, Case{1, 2, true}, Case{1, 1, false}, Case{2, 2, false}})
        EXPECT_EQ(triangle.IsReverseTriangle(At(triangle, k.c, k.r)), k.reverse) << k.c << "," << k.r;
    // The same Gameplay object loads another level here. Column and row of (2,1) still differ in
    // parity, so the answer can turn false only because the current board design is consulted.
    Gameplay::levelFileOverride = Fixture("HexaMaskedEdge.xml");
    triangle.LoadLevel();
    Advance(0.5);
    EXPECT_FALSE(triangle.IsReverseTriangle(At(triangle, 2, 1))) << "only triangle boards have them";
}

TEST_F(GameplayPlacementTest, DecisionsAlongAPath) {
    Gameplay& board = OpenLevel(Fixture("Corridor.xml"));
    EXPECT_EQ(board.GetTotalMovesForThisSolution({board.board.Find(1, 1)}), 0);
    // The solution's three cells make two steps but a single decision, because one swipe runs the
    // whole corridor.
    EXPECT_EQ(board.GetTotalMovesForThisSolution(board.board.MazeSolutionForThisLevelFix), 1);
    EXPECT_EQ(board.board.MazeSolutionForThisLevelFix.size(), 3u);
}

TEST_F(GameplayPlacementTest, TeleporterMarksAreNumberedAndRenumberedOutsideLoading) {
    Gameplay& board = Square();
    // The label shows the one-based place in teleportCells, so a fourth teleporter reads "4".
    board.PlaceTeleportOnThisCell(At(board, 2, 4), true);
    GameObject* mark = board.CellRoot(Pos(2, 4))->FindChild("teleporter/id");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetComponent<engine::Text>()->text, "4");
    // This takes (3,3) out of the list. The rest keep their order, which moves (2,4) from fourth
    // to third, and the label object found earlier must be rewritten in place.
    board.PlaceTeleportOnThisCell(At(board, 3, 3), false);
    EXPECT_EQ(board.board.teleportCells, (std::vector<GridPos>{Pos(1, 2), Pos(4, 1), Pos(2, 4)}));
    EXPECT_EQ(mark->GetComponent<engine::Text>()->text, "3");
}

TEST_F(GameplayPlacementTest, CannonsNeedAStandingWallAndToggleByDirection) {
    Gameplay& board = Square();
    // The level brings a cannon of its own, so the counts are relative to this number.
    const std::size_t before = board.board.trapList.size();
    board.PlaceTrapOnThisCell(At(board, 2, 1), TrapDirection::Down, 1, 2);
    ASSERT_EQ(board.board.trapList.size(), before + 1);
    GameObject* arrow = board.CellObject(At(board, 2, 1))->FindChild("TrapArrowDown");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->transform().localEulerAngles.z, 0.0f) << "Down keeps the template's turn";
    // Neither this call nor the next may add a cannon, so the count stays at before + 1.
    board.PlaceTrapOnThisCell(At(board, 2, 1), TrapDirection::T_Right_Up, 1, 2);
    board.PlaceTrapOnThisCell(At(board, 2, 2), TrapDirection::Up, 1, 2);  // open wall
    EXPECT_EQ(board.board.trapList.size(), before + 1);
    board.PlaceTrapOnThisCell(At(board, 1, 1), TrapDirection::Left, 1, 2);
    board.PlaceTrapOnThisCell(At(board, 1, 1), TrapDirection::Down, 1, 2);
    EXPECT_EQ(board.board.trapList.size(), before + 3) << "two directions on one cell both stay";
    EXPECT_FLOAT_EQ(
        board.CellObject(At(board, 1, 1))->FindChild("TrapArrowLeft")->transform().localEulerAngles.z,
        -90.0f);
    // The same cell and direction again removes that cannon: before + 3 drops to before + 2, and
    // the one facing down stays.
    board.PlaceTrapOnThisCell(At(board, 1, 1), TrapDirection::Left, 1, 2);
    EXPECT_EQ(board.board.trapList.size(), before + 2);
    // Arrow objects are kept in a list beside the cannons, so a removal has to shrink both.
    EXPECT_EQ(board.trapArrows.size(), board.board.trapList.size());
    Step();
    EXPECT_EQ(board.CellObject(At(board, 1, 1))->FindChild("TrapArrowLeft"), nullptr);
    EXPECT_NE(board.CellObject(At(board, 1, 1))->FindChild("TrapArrowDown"), nullptr);
}

TEST_F(GameplayPlacementTest, EnemySpeedFollowsTheBoardScaleAndASecondEnemyOnTheCellCancelsTheFirst) {
    Gameplay& board = Square();
    // The numbers are chosen to cancel out: a speed of 1 times a weight of 2 times a scale of 0.5
    // gives 1.
    board.grid.metrics.BlockWeight = 2;
    board.parentTransform->transform().localScale = {0.5f, 0.5f, 1};
    const std::size_t before = board.board.EnemyCell.size();
    board.PlaceEnemyOnThisCell(At(board, 3, 2), 1, 1, 1, 1, 1);
    ASSERT_EQ(board.board.EnemyCell.size(), before + 1);
    EXPECT_FLOAT_EQ(board.board.EnemyCell.back().speed, 1.0f);
    EXPECT_NE(board.CellRoot(Pos(3, 2))->FindChild("Enemy"), nullptr);
    // As the editor places them: the same cell again takes the enemy away.
    board.PlaceEnemyOnThisCell(At(board, 3, 2), 1, 1, 1, 1, 1);
    EXPECT_EQ(board.board.EnemyCell.size(), before);
    Step();
    EXPECT_EQ(board.CellRoot(Pos(3, 2))->FindChild("Enemy"), nullptr);
}

TEST_F(GameplayPlacementTest, AResetKeepsTheBoardARescueAlsoTheTrailANewBoardClearsIt) {
    Gameplay& board = Square();
    // Progress made by hand, so that the resets below have a trail, a move count and an accuracy
    // to keep or to clear.
    board.move.CurruntTraversedPath = {board.board.Find(1, 1), board.board.Find(2, 1)};
    board.move.MovesCounter = 4;
    board.accuracy.accuracyyy = 60;
    // The first argument keeps the board and the second marks a rescue. Even a rescue puts the
    // moves back to 0 and the accuracy to 100.
    board.ResetEveryThingInMaze(true, true);
    EXPECT_EQ(board.move.CurruntTraversedPath.size(), 2u) << "a rescue keeps the trail";
    EXPECT_EQ(board.move.MovesCounter, 0);
    EXPECT_EQ(board.accuracy.accuracyyy, 100);
    board.ResetEveryThingInMaze(true, false);
    EXPECT_TRUE(board.move.CurruntTraversedPath.empty());
    EXPECT_GT(board.board.CellCount(), 0u);
    EXPECT_EQ(board.board.trapList.size(), 1u);
    EXPECT_EQ(board.board.EnemyCell.size(), 1u);
    EXPECT_TRUE(board.indicator);

    // With both arguments false the cells go too, as before loading a different level.
    board.ResetEveryThingInMaze(false, false);
    EXPECT_EQ(board.board.CellCount(), 0u);
    EXPECT_EQ(board.board.lastStartPoint, kNoPos);
    EXPECT_EQ(board.board.lastEndPoint, kNoPos);
    EXPECT_EQ(board.board.currentSelectedPos, (GridPos{}));
    EXPECT_FALSE(board.indicator);
    EXPECT_FALSE(board.IceRoot->activeSelf());
    // No Step comes first, so the children must have left the parent by the time the call returns.
    EXPECT_EQ(board.parentTransform->childCount(), 0);
}

}  // namespace
}  // namespace game::testing
