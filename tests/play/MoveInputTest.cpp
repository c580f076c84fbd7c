/*
 * Drives the token through small levels by each way a player can move it: swipes, the arrow pad,
 * arrow keys and injected pointer events. A move counts and sets the token's new position at once,
 * while the walk runs on in time and ends the level when it arrives. Tests therefore check the
 * counter straight after the input and the outcome only after Advance. Others cover the trail,
 * teleporters, what an online match sends, the helps and a reset in mid-walk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "PlayFixture.h"
#include "board/geometry/BoardGeometry.h"
#include "board/scene/BoardPrefabs.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "play/input/ArrowKeys.h"

namespace game::testing {
namespace {

// The fixture corridor: (1,1) - (2,1) - (3,1), start at (1,1), end at (3,1).
class MoveInputTest : public PlayFixture {
protected:
    // The two checks guard the tests that follow: a press is ignored until the level is loaded,
    // and a move is ignored while the board is closed to touch, so a count of 0 could otherwise
    // pass for the wrong reason.
    Gameplay& Corridor() {
        Gameplay& g = OpenLevel(Fixture("Corridor.xml"));
        EXPECT_TRUE(g.levelloaded);
        EXPECT_TRUE(g.move.isTouchBoard);
        return g;
    }
};

TEST_F(MoveInputTest, DragPastFifteenPixelsMovesOncePerGesture) {
    Gameplay& g = Corridor();
    g.pointerDownCustom({100, 100, 0});
    g.OnDrag1({115, 100, 0});
    EXPECT_EQ(g.move.MovesCounter, 0) << "exactly 15 px is no drag";
    // The threshold is strict: 15 px is still a tap, and 15.01 px is a drag. The move starts
    // during the drag, without waiting for the finger to lift.
    g.OnDrag1({115.01f, 100, 0});
    EXPECT_EQ(g.move.MovesCounter, 1);
    EXPECT_EQ(engine::Prefs::GetInt("DragDoneInGameplay", 0), 1);
    EXPECT_FALSE(g.move.isTouchBoard);
    // No new press comes before this drag, so it belongs to the gesture that has already made its
    // move, however far it goes.
    g.OnDrag1({300, 100, 0});
    EXPECT_EQ(g.move.MovesCounter, 1) << "one gesture, one move";
}

TEST_F(MoveInputTest, WalkTakesSeventyMillisecondsPerCellAndEndsTheLevel) {
    Gameplay& g = Corridor();
    // This is the arrow pad's entry, which is given the direction itself, so the drag vector can
    // be zero.
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    ASSERT_EQ(g.move.MovePath.size(), 2u);
    // The position is the walk's destination from the start, while the token on screen still has
    // two cells to go; it cannot be used to tell whether the walk is over.
    EXPECT_EQ(g.board.currentSelectedPos, Pos(3, 1));
    // A press while the token walks is ignored, and so is the drag that follows.
    g.pointerDownCustom({100, 100, 0});
    g.OnDrag1({40, 100, 0});
    EXPECT_EQ(g.move.MovesCounter, 1);
    // Two cells at 0.07 s take 0.14 s: at 0.1 s the walk is still going, at 0.17 s it is over.
    Advance(0.1);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    Advance(0.07);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::Completed);
    EXPECT_TRUE(g.outcome.isLevelCompleted);
    // The travelled path includes the starting cell, so it has three cells where the move's path
    // has two.
    EXPECT_EQ(g.move.CurruntTraversedPath.size(), 3u);
    // The level is over: the arrow pad and the swipe are refused.
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Left);
    EXPECT_EQ(g.move.MovesCounter, 1);
}

TEST_F(MoveInputTest, ClosedWallAndTutorialLeaveTheTokenWhereItIs) {
    Gameplay& g = Corridor();
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Left);
    EXPECT_TRUE(g.move.MovePath.empty());
    // A refused move must leave the board open, or the player could not try another direction.
    EXPECT_TRUE(g.move.isTouchBoard);
    EXPECT_EQ(g.move.MovesCounter, 0);

    g.hints.HelpNumber = 9;
    engine::Prefs::SetInt("SquareMazeHelpDone", 1);  // the tutorial wants Down now
    // Right is open in this corridor, so only the tutorial can be refusing it; with the preference
    // back at 0, the same move goes through.
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    EXPECT_EQ(g.move.MovesCounter, 0);
    EXPECT_TRUE(g.move.isTouchBoard);
    engine::Prefs::SetInt("SquareMazeHelpDone", 0);
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    EXPECT_EQ(g.move.MovesCounter, 1);
}

TEST_F(MoveInputTest, SwipeDirectionComesFromTheAngle) {
    Gameplay& g = Corridor();
    // Up and left are walls: a swipe up does nothing and leaves the board open.
    g.pointerDownCustom({100, 100, 0});
    // 40 px is well past the drag threshold, so it is the wall above that stops this swipe and not
    // its length.
    g.OnDrag1({100, 140, 0});
    EXPECT_EQ(g.move.MovesCounter, 0);
    EXPECT_TRUE(g.move.isTouchBoard);
    g.pointerDownCustom({100, 100, 0});
    // The swipe need not be level: 40 across and 10 up is about 14 degrees, which still counts as
    // right.
    g.OnDrag1({140, 110, 0});
    EXPECT_EQ(g.move.MovesCounter, 1);
    EXPECT_EQ(g.board.currentSelectedPos, Pos(3, 1));
}

TEST_F(MoveInputTest, ArrowKeysReachTheArrowPadsEntry) {
    Gameplay& g = Corridor();
    Make("ArrowKeys").AddComponent<ArrowKeys>();
    Step();
    engine::EventSystem::Get().InjectKeyDown(engine::KeyCode::RightArrow);
    // The key is held over a step, so the component has a frame in which to see it down.
    Step();
    engine::EventSystem::Get().InjectKeyUp(engine::KeyCode::RightArrow);
    EXPECT_EQ(g.move.MovesCounter, 1);
    Advance(0.3);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::Completed);
}

TEST_F(MoveInputTest, PointerDragOnTheBoardReachesTheComponent) {
    Gameplay& g = Corridor();
    engine::GameObject* middle = CellRoot(g, 2, 1);
    ASSERT_NE(middle, nullptr);
    // The swipe starts on the middle cell while the token rests on (1,1): a press anywhere on the
    // board will do, as only the movement gives the direction.
    const engine::Vector2 at = middle->transform().position().xy();
    engine::EventSystem& events = engine::EventSystem::Get();
    events.InjectPointerDown(at);
    Step();
    // 10 is below the drag threshold, so the board must hold still; the next position, 60 from the
    // press, is past it.
    events.InjectPointerMove(at + engine::Vector2{10, 0});
    Step();
    EXPECT_EQ(g.move.MovesCounter, 0);
    events.InjectPointerMove(at + engine::Vector2{60, 0});
    Step();
    events.InjectPointerUp(at + engine::Vector2{60, 0});
    EXPECT_EQ(g.move.MovesCounter, 1);
}

TEST_F(MoveInputTest, TeleporterJumpHasNoStepAndNoTrailLine) {
    // (1,1) - (2,1) jumps to (4,1) - (5,1), the end.
    Gameplay& g = OpenLevel(Fixture("TeleportCorridor.xml"));
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    // The path holds (2,1), (4,1) and (5,1), with the jump's landing cell as an entry of its own.
    // Only two of the three are walked to, so the time is 0.14 s: not over at 0.12 s, over at 0.17
    // s.
    ASSERT_EQ(g.move.MovePath.size(), 3u);
    // Two steps of 0.07 s; the jump between them takes none.
    Advance(0.12);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    Advance(0.05);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::Completed);
    ASSERT_EQ(g.move.CurruntTraversedPath.size(), 4u);
    ASSERT_TRUE(g.pathline);
    // The trail's segments are named by number from the start: 1 joins (1,1) to (2,1), and 2 is
    // the jump from (2,1) to (4,1). The jump keeps its object, switched off, so the numbering
    // stays in step with the path.
    engine::GameObject* walked = g.pathline->FindChild("1");
    engine::GameObject* jump = g.pathline->FindChild("2");
    ASSERT_NE(walked, nullptr);
    ASSERT_NE(jump, nullptr);
    EXPECT_TRUE(walked->activeSelf());
    EXPECT_FALSE(jump->activeSelf());
}

TEST_F(MoveInputTest, ASwipePressedOnATeleporterIsMeasuredFromThere) {
    // The token rests on the teleporter (4,1); its corridor goes on right to the end (5,1).
    Gameplay& g = OpenLevel(Fixture("TeleportCorridor.xml"));
    g.board.currentSelectedPos = Pos(4, 1);
    engine::EventSystem& events = engine::EventSystem::Get();
    // A tap elsewhere on the board first, so a swipe measured from an older press would go left.
    const engine::Vector2 end = CellRoot(g, 5, 1)->transform().position().xy();
    events.InjectClick(end);
    Step();
    engine::GameObject* touch = CellRoot(g, 4, 1)->FindChild("teleporter/touch");
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(touch->activeInHierarchy());
    const engine::Vector2 at = touch->transform().position().xy();
    // If the point missed the touch area, the drag could land on the cell instead and the test
    // would say nothing about the teleporter.
    ASSERT_TRUE(touch->GetComponent<engine::RectTransform>()->ContainsWorldPoint(at));
    events.InjectDrag(at, at + engine::Vector2{40, 0}, 4);
    Step();
    EXPECT_EQ(g.move.MovesCounter, 1);
    Advance(0.5);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::Completed);
}

TEST_F(MoveInputTest, ARingTeleportersTouchAndDiscStayInsideItsCell) {
    Gameplay& g = OpenLevel(std::filesystem::path(CORRIDORS_GENERATED_ASSETS) / "Levels/Level-63.xml");
    ASSERT_EQ(g.board.LevelBoardDesign, BoardDesign::Circle);
    ASSERT_FALSE(g.board.teleporterList.empty());
    for (const Teleporter& pair : g.board.teleporterList) {
        for (GridPos at : {pair.Cell1, pair.Cell2}) {
            SCOPED_TRACE(std::to_string(at.column()) + "," + std::to_string(at.row()));
            engine::GameObject* teleporter = g.CellRoot(at)->FindChild("teleporter");
            ASSERT_NE(teleporter, nullptr);
            const engine::Transform& maze = g.CellObject(*g.board.Find(at))->parent()->transform();
            // Turns a length in world units into the maze's own, in which the ring width is given;
            // the rim's size is compared that way below.
            const float toMaze = 1.0f / maze.lossyScale().x;
            // Every point the touch takes lies in the teleporter's own cell.
            auto* touch = teleporter->FindChild("touch")->GetComponent<engine::RectTransform>();
            const engine::Vector3 middle = touch->position();
            const float step = CircleAngleStep(at.column());
            int inside = 0;
            // Samples a square of 61 by 61 points, 2 units apart, around the middle of the touch,
            // and tests only those the touch would accept.
            for (float dx = -60; dx <= 60; dx += 2) {
                for (float dy = -60; dy <= 60; dy += 2) {
                    const engine::Vector2 p{middle.x + dx, middle.y + dy};
                    if (!touch->ContainsWorldPoint(p)) continue;
                    ++inside;
                    // In the maze's own space the rings are centred on the origin, so a point's
                    // distance from it and its angle tell which cell it lies in.
                    const engine::Vector3 local = maze.InverseTransformPoint({p.x, p.y, 0});
                    const float radius = std::hypot(local.x, local.y);
                    EXPECT_GE(radius, RingInnerRadius(at.column()));
                    EXPECT_LE(radius, RingOuterRadius(at.column()));
                    const float angle = NormalisedAngle(std::atan2(local.y, local.x) * 180.0f / 3.14159265f);
                    // The cell reaches half an angle step to either side of its middle.
                    EXPECT_LE(AngleBetween(angle, RingCellAngle(at)), step / 2);
                }
            }
            // Without this, a touch area that takes no point at all would pass every check above.
            EXPECT_GT(inside, 0);
            // The disc's rim keeps inside the ring's band.
            engine::GameObject* rim = teleporter->FindChild("teleport_circle/scale/rim");
            ASSERT_NE(rim, nullptr);
            EXPECT_LE(kTeleporterDiscRadius * rim->transform().lossyScale().x * toMaze, kRingWidth / 2);
        }
    }
}

TEST_F(MoveInputTest, GoingBackOverTheTrailShortensIt) {
    Gameplay& g = Corridor();
    Cell* a = g.board.Find(1, 1);
    Cell* b = g.board.Find(2, 1);
    Cell* c = g.board.Find(3, 1);
    // The fourth visit returns to the second cell, so the trail is cut back to it and the third
    // cell goes; the path does not grow to a, b, c, b.
    for (Cell* cell : {a, b, c, b}) g.TraversedPathProcess(cell, true, false);
    EXPECT_EQ(g.move.CurruntTraversedPath, (std::vector<Cell*>{a, b}));
    ASSERT_TRUE(g.pathline);
    // The removed segment is looked for only after a frame, which gives its destruction time to
    // take effect.
    Step();
    EXPECT_EQ(g.pathline->FindChild("2"), nullptr) << "the segment past the revisited cell goes";
    EXPECT_NE(g.pathline->FindChild("1"), nullptr);
}

TEST_F(MoveInputTest, OnlineMatchSendsTheMovesFirstCell) {
    // The sent moves are kept in static state, so they are cleared before the match and again
    // after it, for the next test.
    GameController::ResetForTests();
    profile().gameMode = GameModes::MultiplayerMode;
    Gameplay& g = Corridor();
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    // One message goes out for the whole move, naming the cell it starts from and not the (3,1) it
    // ends on.
    EXPECT_EQ(GameController::sentMoves(), (std::vector<std::string>{"1-1@1"}));
    GameController::ResetForTests();
}

// Which help a move ends with, by the level and mode; the helps themselves only log for now.
TEST_F(MoveInputTest, HelpsAfterAMove) {
    struct Case {
        GameModes mode;
        int level;
        int hintPowerHelpDone;
        std::string help;  // empty: none
    };
    // Both the level and the mode matter: level 5 asks for help 1 and level 1 for help 9, while a
    // hint help already done, or an online match, asks for none.
    const Case cases[] = {
        {GameModes::ClassicMode, 5, 0, "help 1 asked for"},
        {GameModes::ClassicMode, 1, 0, "help 9 asked for"},
        {GameModes::ClassicMode, 5, 1, ""},
        {GameModes::MultiplayerMode, 5, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        auto sink =
            engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        profile().gameMode = c.mode;
        UserProfile::SetCurrentLevel(c.level, LevelType::Easy);
        engine::Prefs::SetInt("HintPowerHelpDone", c.hintPowerHelpDone);
        // Cleared for every case, because the preference would otherwise carry over from one pass
        // of the loop to the next.
        engine::Prefs::DeleteKey("SquareMazeHelpDone");  // a player new to swiping
        Gameplay& g = OpenLevel(Fixture("Corridor.xml"));
        g.board.lastEndPoint = Pos(9, 9);  // the walk ends short of any end, so the helps are asked
        g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
        Advance(0.3);
        bool asked = false;
        // Looks for a request of any kind. An empty help name makes the search for a particular
        // one succeed at once, so the cases that expect none rest on this flag.
        for (const std::string& line : lines) asked = asked || line.find("asked for") != std::string::npos;
        bool found = c.help.empty();
        for (const std::string& line : lines) found = found || line.find(c.help) != std::string::npos;
        EXPECT_TRUE(found) << c.help;
        if (c.help.empty()) {
            EXPECT_FALSE(asked) << static_cast<int>(c.mode) << " level " << c.level;
        }
        sink.Reset();
        // Closes this case's board before the next one opens its own.
        StackManager::Instance()->PopScreeen();
        Advance(0.5);
    }
}

TEST_F(MoveInputTest, RepeatedSwipesDoNotRewriteThePreferences) {
    Gameplay& g = Corridor();
    g.board.lastEndPoint = Pos(9, 9);
    g.pointerDownCustom({100, 100, 0});
    g.OnDrag1({140, 100, 0});
    Advance(0.3);
    // Brings the file on disk up to date with the first swipe, so that any later change of its
    // time comes from the second swipe.
    ASSERT_TRUE(engine::Prefs::Save());
    const auto store = engine::Prefs::StorePath();
    const auto written = std::filesystem::last_write_time(store);
    g.pointerDownCustom({140, 100, 0});
    // The token now rests on (3,1), so this swipe goes left, back along the corridor; the count of
    // 2 shows that it was a real move.
    g.OnDrag1({100, 100, 0});
    EXPECT_EQ(g.move.MovesCounter, 2);
    Advance(0.3);
    EXPECT_EQ(std::filesystem::last_write_time(store), written);
}

TEST_F(MoveInputTest, ResetStopsAWalkUnderWay) {
    Gameplay& g = Corridor();
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    // 0.05 s is inside the first 0.07 s step, so the reset meets a token in motion.
    Advance(0.05);
    g.ResetEveryThingInMaze(true, false);
    // DOKill returns how many tweens it stopped, so 0 means the reset had already ended them.
    EXPECT_EQ(engine::DOKill(g.indicator->transform()), 0) << "no step of the old walk is left running";
    // Longer than the whole 0.14 s walk, so a walk that had survived the reset would have
    // completed the level by now.
    Advance(0.3);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    EXPECT_TRUE(g.move.isTouchBoard);
}

}  // namespace
}  // namespace game::testing
