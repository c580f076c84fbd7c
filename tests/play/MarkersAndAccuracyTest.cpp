/*
 * Opens a straight three-cell corridor and checks what the board tells the player about the
 * token's cell: the accuracy score, the markers of possible moves, and the on-screen joystick with
 * its pointing hand. Tests set the game mode through Corridor(), call the board's methods
 * directly, then let frames or seconds pass with Step and Advance before reading the scene.
 * Markers() and Hand() do that reading, since both kinds of object come and go while a board is
 * open.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "base/AudioManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Button.h"
#include "frame/stack/StackManager.h"
#include "hud/GamePlayAssistPopupNew.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game::testing {
namespace {

using engine::GameObject;

class MarkersAndAccuracyTest : public PlayFixture {
protected:
    // The joystick switch is static, so a test that turned it on would hand it on to the next one.
    // It is put back before the base fixture takes the scene down.
    void TearDown() override {
        AudioManager::JoyStickStatus = false;
        PlayFixture::TearDown();
    }
    // The corridor (1,1) to the end (3,1) as classic level 1.
    Gameplay& Corridor(GameModes mode = GameModes::ClassicMode) {
        // Mode and level are stored before the board is opened, so that it opens as the level
        // under test; the accuracy and the first level's hand depend on them.
        profile().gameMode = mode;
        UserProfile::SetCurrentLevel(1, LevelType::Easy);
        return OpenLevel(Fixture("Corridor.xml"));
    }
    std::vector<GameObject*> Markers(Gameplay& board) {
        std::vector<GameObject*> found;
        for (GameObject* child : board.EnemyPathRoot->children()) {
            // The name is matched in part because it ends in the direction, as in
            // PossibleMoveRight. Markers already due for destruction are left out: after a refresh
            // they can still be children, and would be counted along with their replacements.
            if (child->name().find("PossibleMove") != std::string::npos && !child->destroyRequested())
                found.push_back(child);
        }
        return found;
    }
    GameObject* Hand(Gameplay& board) { return board.gpapn ? board.gpapn->JoyStickHand.get() : nullptr; }
};

TEST_F(MarkersAndAccuracyTest, AccuracyFollowsTheSolutionKeptFromTheLoad) {
    Gameplay& board = Corridor();
    ASSERT_TRUE(board.board.levelSingleSolution);
    board.board.SingleSolution = false;  // a later solve must not switch accuracy off
    // Puts the token on a cell without a walk and scores that as one finished move, so each call
    // gives the accuracy after one more move.
    const auto moveTo = [&board](int x) {
        board.board.currentSelectedPos = Pos(x, 1);
        board.WrongMoveCounting();
        return board.accuracy.accuracyyy;
    };
    // From (1,1) the move to (2,1) follows the solution and keeps 100. Going back to (1,1) is the
    // first wrong move and costs 5; going on to (3,1) costs nothing, but does not win the 5 back.
    EXPECT_FLOAT_EQ(moveTo(2), 100);
    EXPECT_FLOAT_EQ(moveTo(1), 95);
    EXPECT_EQ(board.accuracy.wrongMoveCounter, 1);
    EXPECT_FLOAT_EQ(moveTo(3), 95);
}

TEST_F(MarkersAndAccuracyTest, AccuracyIsMinusOneOutsideClassicAndHard) {
    Gameplay& board = Corridor(GameModes::EnemyMode);
    board.board.currentSelectedPos = Pos(2, 1);
    board.WrongMoveCounting();
    EXPECT_FLOAT_EQ(board.accuracy.accuracyyy, -1);
    // The same step back costs 5 in classic mode; here the score has to stay at -1 instead of
    // dropping from it.
    board.board.currentSelectedPos = Pos(1, 1);
    board.WrongMoveCounting();
    EXPECT_FLOAT_EQ(board.accuracy.accuracyyy, -1);
}

TEST_F(MarkersAndAccuracyTest, TheTokensCellShowsATappableMarkerTowardsTheEnd) {
    Gameplay& board = Corridor();
    board.ShowPossiblePath(nullptr, false);
    Step();
    const auto markers = Markers(board);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->name(), "PossibleMoveRight");
    EXPECT_TRUE(markers[0]->activeSelf());
    auto* button = markers[0]->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->enabled());

    // Nothing has moved since the first call, so a second marker here could only be a leftover of
    // the first.
    board.ShowPossiblePath(nullptr, false);
    Step();
    ASSERT_EQ(Markers(board).size(), 1u) << "a refresh replaces the markers";

    // The press counts the move at once; the walk to the end, the completion and the popup need
    // the time that follows.
    Markers(board)[0]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(board.move.MovesCounter, 1);
    Advance(3);
    EXPECT_EQ(board.board.currentSelectedPos, Pos(3, 1));
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Completed);
    EXPECT_FLOAT_EQ(board.accuracy.accuracyyy, 100);
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "LevelCompletedPopup");
}

TEST_F(MarkersAndAccuracyTest, TheJoystickLightsTheMarkersDirectionsAndTheSwitchHidesIt) {
    Gameplay& board = Corridor();
    AudioManager::SetJoyStickStatus(true);
    Step();
    ASSERT_NE(board.gpapn.get(), nullptr);
    EXPECT_TRUE(board.JoyStickObj->activeInHierarchy());
    // The pad's direction objects are indexed by the numeric value of Direction, so the order of
    // that enum matters here.
    GameObject* right = board.gpapn->JoyStickDirectionObj[static_cast<std::size_t>(Direction::Right)].get();
    GameObject* left = board.gpapn->JoyStickDirectionObj[static_cast<std::size_t>(Direction::Left)].get();
    EXPECT_TRUE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());

    AudioManager::SetJoyStickStatus(false);
    Step();
    EXPECT_FALSE(board.JoyStickObj->activeSelf());
    EXPECT_EQ(Markers(board).size(), 1u) << "the markers are refreshed, not removed";
}

TEST_F(MarkersAndAccuracyTest, WithTheRemoteSwitchOffNoJoystickIsShown) {
    auto& config = Make("RemoteConfig").AddComponent<RemoteConfig>();
    Gameplay& board = Corridor();
    // The remote value goes to 0 before the player's switch is turned on, so the joystick is
    // refused even though the player asks for it. A pad that was never made and one that is hidden
    // both pass.
    config.remoteConfigData.joystick_in_game = 0;
    AudioManager::SetJoyStickStatus(true);
    Step();
    EXPECT_TRUE(board.gpapn.get() == nullptr || !board.JoyStickObj->activeSelf());
}

TEST_F(MarkersAndAccuracyTest, TheFirstLevelsHandPointsTowardsTheGoalUnlessAMoveComesFirst) {
    engine::Prefs::SetInt("JoystickAB", 1);
    Gameplay& board = Corridor();
    AudioManager::SetJoyStickStatus(true);
    Step();
    ASSERT_NE(Hand(board), nullptr);
    // The pad's band makes the board draw itself again; the hand's wait counts from the pad's last reset.
    Advance(2);
    board.ResetJoyStick();
    // 4.8 s falls just short of the 5 s wait, and the further 0.3 s makes 5.1 s, just past it.
    Advance(4.8);
    EXPECT_FALSE(Hand(board)->activeSelf()) << "away from (3,8) the hand waits 5 s";
    Advance(0.3);
    EXPECT_TRUE(Hand(board)->activeSelf());
    GameObject* right = board.gpapn->JoyStickDirectionObj[static_cast<std::size_t>(Direction::Right)].get();
    EXPECT_EQ(Hand(board)->transform().position(), right->transform().position());

    board.ResetJoyStick();
    EXPECT_FALSE(Hand(board)->activeSelf());
    board.board.currentSelectedPos = Pos(3, 8);
    board.ResetJoyStick();
    Advance(1.4);
    // The hand's call must still be pending here, or cancelling it would prove nothing. The 4 s
    // after that bring the time since the reset to 5.4 s, so even the longer wait would have run
    // out.
    EXPECT_TRUE(board.IsInvoking("JoystickFirstLevelHelpNew"));
    board.CancelInvoke("JoystickFirstLevelHelpNew");  // what a move's start does
    Advance(4);
    EXPECT_FALSE(Hand(board)->activeSelf());
}

}  // namespace
}  // namespace game::testing
