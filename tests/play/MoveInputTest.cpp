#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/storage/Prefs.h"
#include "play/input/ArrowKeys.h"

namespace game::testing {
namespace {

// The fixture corridor: (1,1) - (2,1) - (3,1), start at (1,1), end at (3,1).
class MoveInputTest : public PlayFixture {
protected:
    Gameplay& Corridor() {
        Gameplay& g = OpenLevel(Fixture("Corridor.xml"));
        EXPECT_TRUE(g.levelloaded);
        EXPECT_TRUE(g.isTouchBoard);
        return g;
    }
};

TEST_F(MoveInputTest, DragPastFifteenPixelsMovesOncePerGesture) {
    Gameplay& g = Corridor();
    g.pointerDownCustom({100, 100, 0});
    g.OnDrag1({115, 100, 0});
    EXPECT_EQ(g.MovesCounter, 0) << "exactly 15 px is no drag";
    g.OnDrag1({115.01f, 100, 0});
    EXPECT_EQ(g.MovesCounter, 1);
    EXPECT_EQ(engine::Prefs::GetInt("DragDoneInGameplay", 0), 1);
    EXPECT_FALSE(g.isTouchBoard);
    g.OnDrag1({300, 100, 0});
    EXPECT_EQ(g.MovesCounter, 1) << "one gesture, one move";
}

TEST_F(MoveInputTest, WalkTakesSeventyMillisecondsPerCellAndEndsTheLevel) {
    Gameplay& g = Corridor();
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    ASSERT_EQ(g.MovePath.size(), 2u);
    EXPECT_EQ(g.board.currentSelectedPos, Pos(3, 1));
    // A press while the token walks is ignored, and so is the drag that follows.
    g.pointerDownCustom({100, 100, 0});
    g.OnDrag1({40, 100, 0});
    EXPECT_EQ(g.MovesCounter, 1);
    Advance(0.1);
    EXPECT_EQ(g.CurruntLevelStatus, LevelStatus::NotDefined);
    Advance(0.07);
    EXPECT_EQ(g.CurruntLevelStatus, LevelStatus::Completed);
    EXPECT_TRUE(g.isLevelCompleted);
    EXPECT_EQ(g.CurruntTraversedPath.size(), 3u);
    // The level is over: the arrow pad and the swipe are refused.
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Left);
    EXPECT_EQ(g.MovesCounter, 1);
}

TEST_F(MoveInputTest, ClosedWallAndTutorialLeaveTheTokenWhereItIs) {
    Gameplay& g = Corridor();
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Left);
    EXPECT_TRUE(g.MovePath.empty());
    EXPECT_TRUE(g.isTouchBoard);
    EXPECT_EQ(g.MovesCounter, 0);

    g.HelpNumber = 9;
    engine::Prefs::SetInt("SquareMazeHelpDone", 1);  // the tutorial wants Down now
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    EXPECT_EQ(g.MovesCounter, 0);
    EXPECT_TRUE(g.isTouchBoard);
    engine::Prefs::SetInt("SquareMazeHelpDone", 0);
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    EXPECT_EQ(g.MovesCounter, 1);
}

TEST_F(MoveInputTest, SwipeDirectionComesFromTheAngle) {
    Gameplay& g = Corridor();
    // Up and left are walls: a swipe up does nothing and leaves the board open.
    g.pointerDownCustom({100, 100, 0});
    g.OnDrag1({100, 140, 0});
    EXPECT_EQ(g.MovesCounter, 0);
    EXPECT_TRUE(g.isTouchBoard);
    g.pointerDownCustom({100, 100, 0});
    g.OnDrag1({140, 110, 0});
    EXPECT_EQ(g.MovesCounter, 1);
    EXPECT_EQ(g.board.currentSelectedPos, Pos(3, 1));
}

TEST_F(MoveInputTest, ArrowKeysReachTheArrowPadsEntry) {
    Gameplay& g = Corridor();
    Make("ArrowKeys").AddComponent<ArrowKeys>();
    Step();
    engine::EventSystem::Get().InjectKeyDown(engine::KeyCode::RightArrow);
    Step();
    engine::EventSystem::Get().InjectKeyUp(engine::KeyCode::RightArrow);
    EXPECT_EQ(g.MovesCounter, 1);
    Advance(0.3);
    EXPECT_EQ(g.CurruntLevelStatus, LevelStatus::Completed);
}

}  // namespace
}  // namespace game::testing
