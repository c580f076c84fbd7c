/*
 * Runs the Gameplay component inside the screen stack and checks how it reacts to events from
 * outside: focus loss and pause, ads, screen turns, power use and emoji chat. Most tests open a
 * level from a fixture file, raise a static event or call its handler, and then read the board's
 * objects or the popup stack. Delayed effects appear only after Step or Advance has moved time on.
 * Game mode, current level and the Constants flags are shared state, so a test sets them before
 * the action that reads them.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "ads/AdMobController_Banner.h"
#include "ads/InterstitialAdsManager.h"
#include "base/Constants.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"

namespace game::testing {
namespace {

using engine::GameObject;

class GameplayComponentTest : public PlayFixture {
protected:
    // Counts by object name over the whole window stack, so a second popup hidden below the top
    // one is found too. Empty entries are skipped.
    int PausePopups() const {
        int count = 0;
        for (const auto& entry : StackManager::Instance()->GameWindowStack) {
            if (entry && entry->name() == "PausePopup") ++count;
        }
        return count;
    }
};

// Leaving the app can raise both events. The second must not stack another popup, and coming back
// must neither close the popup nor resume the game.
TEST_F(GameplayComponentTest, FocusLossAndPauseOpenThePausePopupOnceAndTheReturnDoesNothing) {
    OpenLevel(Fixture("HexaMaskedEdge.xml"));
    OrientationDetector::OnApplicationFocusEvent.Invoke(false);
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    EXPECT_EQ(PausePopups(), 1);
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "PausePopup");
    OrientationDetector::OnApplicationFocusEvent.Invoke(true);
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    // Lets a frame pass before counting again, so that a popup opened with a delay would be
    // noticed.
    Step();
    EXPECT_EQ(PausePopups(), 1);
    EXPECT_TRUE(Constants::isGamePause);
}

TEST_F(GameplayComponentTest, PauseWhileAnInterstitialShowsOpensNothingAndClearsTheFlag) {
    auto& ads = Make("Ads").AddComponent<InterstitialAdsManager>();
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    // The pause here is the one an interstitial causes by covering the game. The handler answers
    // it by clearing the flag instead of opening the popup.
    ads.ShowingInterestitialAds = true;
    board.OnApplicationPauseEvent(true);
    EXPECT_EQ(PausePopups(), 0);
    EXPECT_FALSE(ads.ShowingInterestitialAds);
}

TEST_F(GameplayComponentTest, ThePausePopupWaitsForTheLevelStartAndStaysAwayAfterTheEnd) {
    // Has to be set before the screen is spawned, because the board picks its level file while it
    // starts.
    Gameplay::levelFileOverride = Fixture("HexaMaskedEdge.xml");
    Gameplay& board = *StackManager::Instance()->SpawnUIScreen("Gameplay")->GetComponent<Gameplay>();
    Step();
    EXPECT_FALSE(board.levelloaded);
    board.OnApplicationFocusEvent(false);
    EXPECT_EQ(PausePopups(), 0) << "not loaded yet";
    board.OnApplicationFocusEvent(true);
    // This time must cover the level start. Otherwise the last check would pass because the level
    // is not loaded, and not because it is completed.
    Advance(0.5);
    board.outcome.isLevelCompleted = true;
    board.OnApplicationFocusEvent(false);
    EXPECT_EQ(PausePopups(), 0) << "the level ended";
}

struct LevelTextCase {
    GameModes mode;
    bool shown;
};

// Adds GetParam to the fixture, so each mode runs as a test of its own with a fresh set-up.
class LevelNumberTextTest : public GameplayComponentTest,
                            public ::testing::WithParamInterface<LevelTextCase> {};

TEST_P(LevelNumberTextTest, ShowsTheLevelNumberOnlyInTheNumberedModes) {
    // Mode and level come before OpenLevel, as the text is read right after opening and nothing
    // refreshes it here.
    profile().gameMode = GetParam().mode;
    UserProfile::SetCurrentLevel(7, LevelType::Easy);
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    const std::string& text = board.levelNoText->text;
    if (GetParam().shown) {
        EXPECT_NE(text.find('7'), std::string::npos) << text;
        EXPECT_EQ(text.find("###"), std::string::npos) << text;
    } else {
        EXPECT_TRUE(text.empty()) << text;
    }
    // The current level is set through a static call, so it is put back to 1 to keep level 7 from
    // reaching later tests.
    UserProfile::SetCurrentLevel(1, LevelType::Easy);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelNumberTextTest,
                         ::testing::Values(LevelTextCase{GameModes::HardMode, true},
                                           LevelTextCase{GameModes::ClassicMode, true},
                                           LevelTextCase{GameModes::DailyChallangeMode, false},
                                           LevelTextCase{GameModes::MultiplayerMode, false}));

// Follows the single registration behind Gameplay::Instance while several boards exist. The first
// board to start holds it, and a board that does not hold it must not clear it when disabled.
TEST_F(GameplayComponentTest, AnOldBoardGoingAwayLeavesTheLiveBoardRegistered) {
    GameObject& first = Make("Gameplay");
    Gameplay& older = first.AddComponent<Gameplay>();
    GameObject& second = Make("Gameplay2");
    Gameplay& newer = second.AddComponent<Gameplay>();
    Step();
    ASSERT_EQ(Gameplay::Instance(), &older) << "a second board leaves the first registered";
    second.SetActive(false);
    EXPECT_EQ(Gameplay::Instance(), &older) << "the unregistered board's disable keeps the registration";
    second.SetActive(true);
    // The destruction is complete only after the next Step. The second board is active by then but
    // does not inherit the registration, so Instance is null until a new board starts.
    engine::Destroy(first);
    Step();
    EXPECT_EQ(Gameplay::Instance(), nullptr);
    (void)newer;

    // A board opened in the frame the last one closed takes over once it starts.
    GameObject& third = Make("Gameplay3");
    Gameplay& live = third.AddComponent<Gameplay>();
    Step();
    EXPECT_EQ(Gameplay::Instance(), &live);
}

TEST_F(GameplayComponentTest, EventsAreJoinedWhileEnabledAndLeftInPairs) {
    // The counts are taken before the board exists and compared as differences, so subscribers
    // from elsewhere do not disturb the test.
    const std::size_t banner = AdMobController_Banner::OnBannerShowingEvent.SubscriberCount();
    const std::size_t focus = OrientationDetector::OnApplicationFocusEvent.SubscriberCount();
    const std::size_t turn = OrientationDetector::OnOrientationChanged.SubscriberCount();
    // Set before the component is added, because the board joins the chat event as it starts and
    // this test expects that in multiplayer mode.
    profile().gameMode = GameModes::MultiplayerMode;
    const std::size_t chat = GameController::OnChatMessageReceived.SubscriberCount();
    GameObject& object = Make("Gameplay");
    object.AddComponent<Gameplay>();
    Step();
    EXPECT_EQ(AdMobController_Banner::OnBannerShowingEvent.SubscriberCount(), banner + 1);
    EXPECT_EQ(OrientationDetector::OnApplicationFocusEvent.SubscriberCount(), focus + 1);
    EXPECT_EQ(GameController::OnChatMessageReceived.SubscriberCount(), chat + 1);
    // Disabling, without destroying, must already return each count to its earlier value. A
    // subscription left behind would call into an inactive board.
    object.SetActive(false);
    EXPECT_EQ(AdMobController_Banner::OnBannerShowingEvent.SubscriberCount(), banner);
    EXPECT_EQ(OrientationDetector::OnApplicationFocusEvent.SubscriberCount(), focus);
    EXPECT_EQ(OrientationDetector::OnOrientationChanged.SubscriberCount(), turn);
    EXPECT_EQ(GameController::OnChatMessageReceived.SubscriberCount(), chat);
}

TEST_F(GameplayComponentTest, SpendingAHintPowerRaisesTheCounterEventAndPurchaseNever) {
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    std::vector<GameDataType> raised;
    // The callbacks write to locals by reference. Those locals are declared before the returned
    // handles and are therefore destroyed after them.
    auto counter = Gameplay::PowerCounterUIUpdate.Subscribe([&](GameDataType t) { raised.push_back(t); });
    int purchases = 0;
    auto purchase = Gameplay::PowerPurchase.Subscribe([&](GameDataType) { ++purchases; });
    board.UpdatePowerCount();
    EXPECT_EQ(raised, std::vector<GameDataType>{GameDataType::HintPower});
    EXPECT_EQ(purchases, 0);
}

TEST_F(GameplayComponentTest, TheBannerMovesTheBoardAndThePowerButtons) {
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    GameObject* root = board.MainGameplayObj->FindChild("root");
    ASSERT_TRUE(board.PowerUpContainer);
    auto* powers = board.PowerUpContainer->GetComponent<CustomAnchorSetter>();
    ASSERT_NE(powers, nullptr);
    // Hiding comes first, so the later 0 proves that the board moved back from -65 and was not
    // merely left alone.
    AdMobController_Banner::OnBannerShowingEvent.Invoke(false);
    EXPECT_EQ(engine::EnsureRectTransform(*root).anchoredPosition(), (engine::Vector2{0, -65}));
    AdMobController_Banner::OnBannerShowingEvent.Invoke(true);
    EXPECT_EQ(engine::EnsureRectTransform(*root).anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(powers->Position_P, (engine::Vector2{0, 110}));
    // The root stands at 0 at this point. Hiding the banner would normally move it to -65, so an
    // unchanged 0 shows that a creator build ignores the event.
    Constants::isCreator = true;
    AdMobController_Banner::OnBannerShowingEvent.Invoke(false);
    EXPECT_EQ(engine::EnsureRectTransform(*root).anchoredPosition(), (engine::Vector2{0, 0}))
        << "creator build";
}

TEST_F(GameplayComponentTest, TurningToLandscapeTurnsTheBoardAndKeepsTheMarkersAndIceUpright) {
    Gameplay& board = OpenLevel(Fixture("SquareMaskedEdge.xml"));
    // The board reads the turn from the detector, as every listener of the event does.
    OrientationDetector::Instance().currentOrientation = ScreenOrientation::LandscapeLeft;
    OrientationDetector::OnOrientationChanged.Invoke(ScreenOrientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(board.parentTransform->transform().localEulerAngles.z, 90.0f);
    // The token's -90 against the board's 90 adds up to 0, which keeps it upright on the screen.
    EXPECT_FLOAT_EQ(board.indicator->transform().localEulerAngles.z, -90.0f);
    EXPECT_FLOAT_EQ(board.IceRoot->transform().localEulerAngles.z, 90.0f);
    EXPECT_FLOAT_EQ(board.BonusCoinObjList.front()->transform().localEulerAngles.z, -90.0f);
    // World positions are compared, since a token that stayed behind while its cell (1,1) turned
    // away would not show in its local values.
    const engine::Vector3 token = board.indicator->transform().position();
    const engine::Vector3 start = board.CellRoot(Pos(1, 1))->transform().position();
    EXPECT_NEAR(token.x, start.x, 0.01f);
    EXPECT_NEAR(token.y, start.y, 0.01f);
    // Turning back must restore the angles to 0, so a turn sets them and does not add to the
    // previous ones.
    OrientationDetector::Instance().currentOrientation = ScreenOrientation::Portrait;
    OrientationDetector::OnOrientationChanged.Invoke(ScreenOrientation::Portrait);
    EXPECT_FLOAT_EQ(board.parentTransform->transform().localEulerAngles.z, 0.0f);
    EXPECT_FLOAT_EQ(board.indicator->transform().localEulerAngles.z, 0.0f);
}

TEST_F(GameplayComponentTest, SendingAnEmojiChatsItsIdAndShowsItOnTheOwnHolder) {
    // The checks below compare the whole list of sent messages, so it has to start empty.
    GameController::ResetForTests();
    Gameplay& board = OpenLevel(Fixture("HexaMaskedEdge.xml"));
    board.OnEmoji(5);
    // Nothing is sent after 0.1 s, but the message is there after 0.25 s in total, so the delay
    // must lie between the two.
    Advance(0.1);
    EXPECT_TRUE(GameController::sentChatMessages().empty()) << "after the button delay only";
    Advance(0.15);
    EXPECT_EQ(GameController::sentChatMessages(), std::vector<std::string>{"5"});
    ASSERT_TRUE(board.Emoji_MePlayer);
    EXPECT_TRUE(board.Emoji_MePlayer->activeSelf());
    // Faces are found by the emoji id as their object name. Only the chosen one may be active,
    // which is why face 3 is checked as well.
    engine::GameObject* face = board.Emoji_MePlayer->FindChild("5");
    ASSERT_NE(face, nullptr) << "the holder carries a drawn face per emoji";
    EXPECT_TRUE(face->activeSelf());
    EXPECT_FALSE(board.Emoji_MePlayer->FindChild("3")->activeSelf());
    Advance(0.2);
    EXPECT_FLOAT_EQ(board.EmojiContainer_P->transform().localScale.x, 0.0f);

    // Against the computer nothing is sent.
    Constants::isAIPlayer = true;
    board.OnEmoji(3);
    // 0.3 s is longer than the 0.25 s that was enough for the first emoji, so the unchanged count
    // of 1 is not just a message still waiting.
    Advance(0.3);
    EXPECT_EQ(GameController::sentChatMessages().size(), 1u);
}

}  // namespace
}  // namespace game::testing
