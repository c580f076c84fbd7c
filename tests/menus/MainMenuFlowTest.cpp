// The main menu driven by taps: where each mode button leads for a given progress, the lock display,
// the mode selection screen and the popups it opens.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/levels/LevelDownloadHandler.h"
#include "menus/modes/InfoPopup.h"
#include "profile/UserProfile.h"
#include "rewards/UserDataManager.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Each test sets the progress it needs, taps, and lets time pass before it reads which screen is
// on top.
class MainMenuFlowTest : public MenuFixture {};

// Paths for Tap, without the Canvas/MainMenu/SafeArea part that Find is given in the lock badge
// test.
constexpr const char* kClassic = "modeRootP/btnClassicMode";
constexpr const char* kEnemy = "modeRootP/btnEnemyMode";

TEST_F(MainMenuFlowTest, FreshProfileClassicGoesStraightOntoTheBoard) {
    ASSERT_EQ(Top(), "MainMenu");
    Tap(kClassic);
    Advance(0.3);
    EXPECT_EQ(Top(), "MainMenu") << "the board waits behind the loading overlay";
    EXPECT_TRUE(Find("UserProfile/CommonLoadingScreen")->activeSelf());
    Advance(0.4);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_FALSE(Find("Canvas/MainMenu")->activeSelf()) << "going back hid the menu under the board";
    EXPECT_EQ(Profile().gameMode, GameModes::ClassicMode);
    EXPECT_EQ(UserProfile::CurrentLevel(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("IsPlayFirstTimeClassic", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("FirstTimeGameLoaded", 0), 1);
    EXPECT_TRUE(Profile().returnToMainMenu);
}

// With levels already behind the player the button leads to a choice, so it must leave the current
// level at 1 and not jump to the ninth.
TEST_F(MainMenuFlowTest, ClassicWithLevelsBehindItOpensTheEpisodeScreenAndBackShowsTheMenu) {
    UnlockClassic(9);
    Tap(kClassic);
    Advance(0.3);
    EXPECT_EQ(Top(), "EpisodeScreen");
    EXPECT_EQ(UserProfile::CurrentLevel(), 1) << "the episode screen picks the level, not the button";
    Advance(1);
    Tap("Canvas/EpisodeScreen/MainContent/btnBack");
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_TRUE(Find("Canvas/MainMenu")->activeSelf());
}

// Two ways of refreshing are covered. While the menu is shown the text changes within the balance
// call, with no frame in between; while it is hidden, the change has to be picked up on return.
// The sums are 25 first, then 100 more, so 125 over the start.
TEST_F(MainMenuFlowTest, TheCoinTextFollowsTheSavedBalanceWhileShownAndAfterComingBack) {
    MainMenu& menu = *Find("Canvas/MainMenu")->GetComponent<MainMenu>();
    const int start = Profile().GetTotalCoin();
    EXPECT_EQ(menu.coinText->text.get(), std::to_string(start));
    ASSERT_TRUE(Profile().UpdateTotalCoin(25, CoinType::freeCoins, false));
    EXPECT_EQ(menu.coinText->text.get(), std::to_string(start + 25));
    // Coins earned while the menu is hidden show when it comes back.
    UnlockClassic(9);
    Tap(kClassic);
    Advance(1.3);
    ASSERT_EQ(Top(), "EpisodeScreen");
    ASSERT_TRUE(Profile().PayGift({100, 0, false, false}));
    Tap("Canvas/EpisodeScreen/MainContent/btnBack");
    Advance(1);
    ASSERT_EQ(Top(), "MainMenu");
    EXPECT_EQ(menu.coinText->text.get(), std::to_string(start + 125));
}

// The gift is owed only when the bar is full, so the first call does nothing. Once it opens, the
// coins are paid and the bar is emptied without waiting for a tap in the popup.
TEST_F(MainMenuFlowTest, AGiftBarLeftFullByAnEndedRunOpensItsGiftOverTheMenu) {
    MainMenu& menu = *Find("Canvas/MainMenu")->GetComponent<MainMenu>();
    const int coins = Profile().GetTotalCoin();
    menu.CallMethod("OpenOwedGift");  // nothing owed: nothing opens
    Advance(0.5);
    EXPECT_EQ(Top(), "MainMenu");
    Profile().SetGiftBarFill(1);
    menu.CallMethod("OpenOwedGift");  // as the start does, 3 s in
    Advance(0.5);
    EXPECT_EQ(Top(), "GiftBarRewardPopup");
    EXPECT_EQ(Profile().GetTotalCoin(), coins + 100);
    EXPECT_FLOAT_EQ(Profile().GetGiftBarFill(), 0);
    EXPECT_TRUE(Profile().IsFirstGiftDone());
}

// The player has to be past level 5, so at 5 the mode is still locked and the popup names that
// number. The first-play key must stay unset, or the first real visit would go to the episode
// screen and not to the board.
TEST_F(MainMenuFlowTest, LockedEnemyButtonNamesTheUnlockLevel) {
    UnlockClassic(5);
    Tap(kEnemy);
    Advance(0.5);
    ASSERT_EQ(Top(), "ModeLockedPopup");
    EXPECT_NE(TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Description")).find('5'),
              std::string::npos);
    EXPECT_EQ(engine::Prefs::GetInt("IsPlayFirstTimeEnemy", 0), 0) << "a refused tap records nothing";
    Advance(1);
    Tap("Canvas/ModeLockedPopup/MainContent/btnOk");
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu");
}

TEST_F(MainMenuFlowTest, EnemyOpensPastTheUnlockLevelFirstOnTheBoardThenThroughEpisodes) {
    UnlockClassic(6);
    Tap(kEnemy);
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(Profile().gameMode, GameModes::EnemyMode);
    EXPECT_EQ(UserProfile::CurrentLevel(), 1);

    LeaveBoardToMenu();
    Tap(kEnemy);
    Advance(0.3);
    EXPECT_EQ(Top(), "EpisodeScreen") << "the first-play key is set now";
}

// No progress is set up here: a fresh profile is already enough for hard mode, unlike enemy mode.
TEST_F(MainMenuFlowTest, HardOpensAtClassicLevelOne) {
    Tap("modeRootP/btnHardMode");
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(Profile().gameMode, GameModes::HardMode);
}

// Enemy mode is unlocked, but its next level, 101, is not there. The tap starts a pack check and
// shows the notice; without a network the connection popup takes its place.
TEST_F(MainMenuFlowTest, MissingNextLevelStartsThePackCheckAndSaysSo) {
    UnlockClassic(6);
    Profile().SetLastUnlockLevel(101, GameModes::EnemyMode);
    Tap(kEnemy);
    Advance(0.5);
    EXPECT_EQ(Top(), "morelevelscommingsoon");
    EXPECT_EQ(LevelDownloadHandler::Instance().checksStarted, 1);
    Advance(1);
    Tap("Canvas/morelevelscommingsoon/MainContent/btnOk");
    Advance(1.5);
    EXPECT_EQ(Top(), "MainMenu");

    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    Tap(kEnemy);
    Advance(0.5);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    // The counter rises offline too: it counts checks started, not checks that brought something.
    EXPECT_EQ(LevelDownloadHandler::Instance().checksStarted, 2);
}

TEST_F(MainMenuFlowTest, LockBadgesAndInfoButtonsFollowTheClassicLevel) {
    // A path that finds nothing reads as not shown, so a mistyped path would let the EXPECT_FALSE
    // lines pass.
    auto shown = [this](const char* path) {
        GameObject* object = Find(std::string("Canvas/MainMenu/SafeArea/") + path);
        return object && object->activeSelf();
    };
    // At level 5 the lock shows and the info button is hidden; at 6 they change places. The
    // multiplayer lock is read in the landscape root by its own active flag, so it must be right
    // even while that layout is not the one on screen.
    UnlockClassic(5);
    EXPECT_TRUE(shown("modeRootP/btnEnemyMode/imgLock"));
    EXPECT_FALSE(shown("modeRootP/btnEnemyMode/btnInfo"));
    EXPECT_TRUE(shown("modeRootL/btnMultiplayer/imgLock"));
    EXPECT_TRUE(shown("modeRootP/btnClassicMode/btnInfo")) << "classic has nothing to unlock";
    UnlockClassic(6);
    for (const char* mode : {"btnEnemyMode", "btnSlipperyMode", "btnTrapMode", "btnMultiplayer"}) {
        EXPECT_FALSE(shown((std::string("modeRootP/") + mode + "/imgLock").c_str())) << mode;
        EXPECT_TRUE(shown((std::string("modeRootP/") + mode + "/btnInfo").c_str())) << mode;
    }
}

// Three taps on the same button meet three answers: locked at level 5, no connection at level 6
// while offline, and the opponent search once the network is back. Each popup is closed with a
// forced back press before the next tap.
TEST_F(MainMenuFlowTest, MultiplayerFollowsTheSameLockAndNeedsTheNetwork) {
    UnlockClassic(5);
    Tap("modeRootP/btnMultiplayer");
    Advance(0.5);
    EXPECT_EQ(Top(), "ModeLockedPopup");
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    UnlockClassic(6);
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    Tap("modeRootP/btnMultiplayer");
    Advance(0.5);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Tap("modeRootP/btnMultiplayer");
    Advance(0.5);
    EXPECT_EQ(Top(), "opponentFindScreen");
    EXPECT_EQ(Profile().gameMode, GameModes::MultiplayerMode);
}

// The popup is filled by mode, and a mode without info leaves the earlier content as it was. That
// is why the title is read first and compared after both calls.
TEST_F(MainMenuFlowTest, InfoButtonsFillThePopupForTheirModeAndOtherIdsOpenNothing) {
    Tap("modeRootP/btnClassicMode/btnInfo");
    Advance(0.5);
    ASSERT_EQ(Top(), "InfoPopup");
    EXPECT_TRUE(Find("Canvas/InfoPopup/MainContent/classic")->activeSelf());
    EXPECT_FALSE(Find("Canvas/InfoPopup/MainContent/enemy")->activeSelf());
    const std::string title = TextAt(Find("Canvas/InfoPopup/MainContent/Text-Title"));
    GameObject* popup = StackManager::Instance()->PeekScreen();
    popup->GetComponent<InfoPopup>()->SetPopupData(GameModes::HardMode);
    popup->GetComponent<InfoPopup>()->SetPopupData(GameModes::DailyChallangeMode);
    EXPECT_EQ(TextAt(Find("Canvas/InfoPopup/MainContent/Text-Title")), title)
        << "modes without info change nothing";
    Advance(1.2);
    Tap("Canvas/InfoPopup/MainContent/btnClose");
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu");

    // An id that has no info popup is dropped without an error, and the menu stays on top.
    MainMenu::Instance()->OnInfoButtonPressed(6);
    Advance(0.5);
    EXPECT_EQ(Top(), "MainMenu");
}

// The lock picture on this screen comes from the menu's rule, so classic level 5 keeps the mode
// closed. The tap is passed on to the menu and ends in the same locked popup as the menu's own
// button.
TEST_F(MainMenuFlowTest, ModeSelectionShowsTheMenusLockAndForwardsItsButtons) {
    UnlockClassic(5);
    Tap("bottomContainer/btnPlay");
    Advance(0.5);
    ASSERT_EQ(Top(), "ModeSelection");
    // The player's own enemy level equals the unlock level here; the screen still follows the menu's rule.
    Profile().gameMode = GameModes::ClassicMode;
    EXPECT_TRUE(Find("Canvas/ModeSelection/SafeArea/btnExpertMode/img_LockedBG")->activeSelf());
    EXPECT_FALSE(Find("Canvas/ModeSelection/SafeArea/btnExpertMode/expert_anim")->activeSelf());
    Advance(1);
    Tap("Canvas/ModeSelection/SafeArea/btnExpertMode");
    Advance(0.5);
    EXPECT_EQ(Top(), "ModeLockedPopup");
}

TEST_F(MainMenuFlowTest, ClassicFromTheModeSelectionClosesItBeforeTheBoard) {
    Tap("bottomContainer/btnPlay");
    Advance(1);
    Tap("Canvas/ModeSelection/SafeArea/btnClassicMode");
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay");
    // One more frame, because the closed screen has to be gone from the object tree and not merely
    // off the stack.
    Step();
    EXPECT_EQ(Find("Canvas/ModeSelection"), nullptr);
    EXPECT_FALSE(Find("Canvas/MainMenu")->activeSelf());
}

// The window's start time is kept as text in the prefs, and its presence means that a window is
// running. A further call leaves it alone until a day has passed.
TEST_F(MainMenuFlowTest, FirstStartOpensTheDailyWindowWhichClosesAfterADay) {
    EXPECT_FALSE(Profile().singleCallForDailyPuzzle);
    const std::string opened = engine::Prefs::GetString("Dailypuzzle_Timer", "");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(engine::Prefs::GetInt("Remaining1hour_Dp", -1), 0);
    Profile().Daily_Puzzle_timer();
    EXPECT_EQ(engine::Prefs::GetString("Dailypuzzle_Timer", ""), opened) << "a running window stays";

    engine::Prefs::SetString("DailyPuzzleLastPlayedMode", "Complete");
    // The stored start is moved 25 hours back, one more than a day, in place of waiting.
    engine::Prefs::SetString("Dailypuzzle_Timer",
                             engine::Clock::SteadyUtcNow().AddHours(-25).ToGeneralString());
    // This call just closes the window, removing the start time and the last played mode together;
    // opening a new one takes a further call.
    Profile().Daily_Puzzle_timer();
    EXPECT_FALSE(engine::Prefs::HasKey("Dailypuzzle_Timer"));
    EXPECT_FALSE(engine::Prefs::HasKey("DailyPuzzleLastPlayedMode"));
    Profile().Daily_Puzzle_timer();
    EXPECT_TRUE(engine::Prefs::HasKey("Dailypuzzle_Timer")) << "the next call opens a new window";
}

// Each of the two records has one target whose reward is waiting, which makes the status 2. The
// badge shows on each of the three calls, but the help bubble comes with the first two alone.
TEST_F(MainMenuFlowTest, AchievementBubbleShowsOnTheFirstTwoBadgesOverTheVisibleMenu) {
    // The main scene's own store, its packaged records replaced by two waiting ones.
    ASSERT_NE(UserDataManager::instance(), nullptr);
    UserDataManager& store = *UserDataManager::instance();
    Achievements waiting;
    waiting.targetCount = 2;
    waiting.target = {Ach_Target{1, true, false}, Ach_Target{2, false, false}};
    store.achDetails = {waiting, waiting};
    MainMenu& menu = *MainMenu::Instance();
    GameObject* bubble = Find("Canvas/MainMenu/SafeArea/AchievementHelp");
    for (bool expected : {true, true, false}) {
        // The bubble is switched off before each call, so finding it on means that this call
        // raised it.
        bubble->SetActive(false);
        menu.OnNotificationStatus();
        EXPECT_EQ(menu.notificationStatus, 2);
        EXPECT_TRUE(menu.achievementNotification->activeSelf());
        EXPECT_EQ(bubble->activeSelf(), expected);
    }
    // Either change stops a record from counting: its reward has been collected, or the record is
    // not to be shown. With one done to each record nothing is waiting and the badge goes off.
    store.achDetails[0].target[0].rewardCollected = true;
    store.achDetails[1].isShow = false;
    menu.OnNotificationStatus();
    EXPECT_FALSE(menu.achievementNotification->activeSelf());
}

}  // namespace
}  // namespace game::testing
