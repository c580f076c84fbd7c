// The board screen's display buttons and their guards, the emoji chat's peer input, the connection
// overlay, the closing of stacked screens, and the hint badge.

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/Constants.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "hud/PowerUIHandler.h"
#include "online/GameController.h"

namespace game::testing {
namespace {

// Presses the board screen's buttons by calling their handlers on Gameplay and checks both what
// happens and what the guards hold back. Most tests pair a refused call with an accepted one on
// the same board, changing a single condition in between, so the guard alone explains the
// difference. Results are read from the top of the screen stack, the profile, the saved help flags
// and the active state of the board's objects.
class DisplayButtonsTest : public HudFixture {};

TEST_F(DisplayButtonsTest, PauseOpensThePopupButNotWhileTheTokenStandsOnTheEndOfANormalLevel) {
    Gameplay& board = OpenLevel();
    const GridPos start = board.board.currentSelectedPos;
    // Puts the token on the end cell directly, so the level is not completed by a walk and the
    // pause guard can be tested alone.
    board.board.currentSelectedPos = board.board.lastEndPoint;
    board.OnPausePlay();
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay");
    board.isBonusLevel = true;
    board.OnPausePlay();
    Advance(1);
    EXPECT_EQ(Top(), "PausePopup") << "a bonus level pauses on the end cell too";
    board.board.currentSelectedPos = start;
}

TEST_F(DisplayButtonsTest, TheHintButtonSpendsOneAndTheBadgeFollowsAndWithNoneLeftNothingIsSpent) {
    Gameplay& board = OpenLevel();
    auto* badge = board.HintPowerObject->GetComponent<PowerUIHandler>();
    ASSERT_NE(badge, nullptr);
    profile().SetPowerCount(GameDataType::HintPower, 1);
    // The count was changed in the profile behind the badge's back, so the badge has to be
    // refreshed before it is read.
    board.UpdatePowerCount();
    EXPECT_EQ(badge->PowerCounter->FindChild("Text")->GetComponent<engine::Text>()->text.get(), "1");
    board.OnHintPowerButtonPressed();
    Advance(1.5);
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), 0);
    // Counter and plus sign take turns: at zero the number goes away and the purchase sign appears
    // in its place.
    EXPECT_FALSE(badge->PowerCounter->activeSelf());
    EXPECT_TRUE(badge->PowerPlusPurchase->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("HintPowerHelpDone", 0), 1);
    // Remembered after the first walk, so the second tap is judged by whether the number grows.
    const int walks = board.hints.hintWalksStarted;
    board.OnHintPowerButtonPressed();
    Advance(1.5);
    EXPECT_EQ(board.hints.hintWalksStarted, walks)
        << "with none left the tap asks for the shop and walks nothing";
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), 0);
}

TEST_F(DisplayButtonsTest, TheOutcomeShortcutsWorkOnlyInTheCreatorBuild) {
    Gameplay& board = OpenLevel();
    board.OnLevelCompleteButtonPressed();
    board.onMatchTiesButtonPressed();
    Advance(1.5);
    EXPECT_FALSE(board.outcome.isLevelCompleted);
    EXPECT_TRUE(GameController::sentGameCompleteInfo().empty());
    // Switched on while the level is already open, so the buttons must read the flag at the tap
    // and not when the board is built.
    Constants::isCreator = true;
    board.onMatchTiesButtonPressed();
    Advance(1.5);
    // A single 0 in the list also proves that the earlier tap outside the creator build sent
    // nothing late.
    EXPECT_EQ(GameController::sentGameCompleteInfo(), std::vector<int>{0});
    board.OnLevelCompleteButtonPressed();
    Advance(1.5);
    EXPECT_TRUE(board.outcome.isLevelCompleted);
}

TEST_F(DisplayButtonsTest, AReceivedEmojiOutsideTheSetIsIgnoredWithALogLine) {
    profile().gameMode = GameModes::MultiplayerMode;
    Gameplay& board = OpenLevel();
    // Drops whatever opening the level may have logged, so the count below belongs to the three
    // rejected messages alone.
    warnings.clear();
    board.GameController_OnChatMessageReceived("99");
    board.GameController_OnChatMessageReceived("-3");
    board.GameController_OnChatMessageReceived("6");  // a number between the set's ids
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_FALSE(board.Emoji_OtherPlayer->activeSelf());
    board.GameController_OnChatMessageReceived("not a number");
    Step();
    EXPECT_TRUE(board.Emoji_OtherPlayer->activeSelf()) << "a non-number shows the first face";
}

TEST_F(DisplayButtonsTest, TheArrowPadSwitchTappedDuringItsHelpOnlyEndsTheHelp) {
    Gameplay& board = OpenLevel();
    board.hints.isHelpAvailable = true;
    board.hints.HelpNumber = 12;
    board.OnJoyStickButtonClick();
    // The first tap is used up by ending the help, so the switch itself must not move; only the
    // second tap turns the pad on.
    EXPECT_FALSE(board.hints.isHelpAvailable);
    EXPECT_FALSE(AudioManager::JoyStickStatus);
    Advance(0.2);
    board.OnJoyStickButtonClick();
    EXPECT_TRUE(AudioManager::JoyStickStatus);
    EXPECT_EQ(engine::Prefs::GetInt("JoyStickHelpDone", 0), 1);
    Advance(1.5);
    EXPECT_TRUE(board.JoyStickObj->activeSelf());
}

TEST_F(DisplayButtonsTest, TheConnectionOverlayShowsOnceAndHidesOnce) {
    Gameplay& board = OpenLevel();
    board.ShowLoading(Gameplay::LoadingType::PlayerInternetCountDown);
    // A second request while the overlay is up is ignored, so the type stays that of the first
    // one.
    board.ShowLoading(Gameplay::LoadingType::GameCountDown);
    EXPECT_EQ(board.loadingType, Gameplay::LoadingType::PlayerInternetCountDown);
    EXPECT_TRUE(board.Loadingbar->activeSelf());
    board.DisableLoading();
    // The repeated call must do no harm, since a connection can be reported as restored more than
    // once.
    board.DisableLoading();
    EXPECT_FALSE(board.Loadingbar->activeSelf());
    // Hiding the overlay does not release the match at once: the ready flag is still false here
    // and turns true within the next 1.2 s.
    EXPECT_FALSE(board.opponent.MultiplayerGameRedy);
    Advance(1.2);
    EXPECT_TRUE(board.opponent.MultiplayerGameRedy);
}

TEST_F(DisplayButtonsTest, DestroyOtherScreenRemovesEveryScreenAboveTheBoardAndNothingElse) {
    Gameplay& board = OpenLevel();
    // With nothing above the board the call must leave the board itself alone.
    board.DestroyOtherScreen();
    EXPECT_EQ(Top(), "Gameplay");
    // Two screens are stacked, so a version that removes only the top one would leave PausePopup
    // behind and fail below.
    StackManager::Instance()->SpawnUIScreen("PausePopup", false, true);
    StackManager::Instance()->SpawnUIScreen("ConnectionLostPopup", false, true);
    Advance(0.5);
    board.DestroyOtherScreen();
    // Gives the removed screens a moment to leave the object tree before it is searched by path.
    Advance(0.1);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(Find("Canvas/PausePopup"), nullptr);
}

}  // namespace
}  // namespace game::testing
