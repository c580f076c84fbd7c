// The screen after a match against the computer: the league widget plays the rank change, the gift bar
// counts wins, the computer answers rematches, and emoji follow the player's switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/online/LeagueScreens.h"
#include "menus/online/RoundScreenPopup.h"
#include "menus/online/WinnerScreen.h"
#include "online/GameController.h"
#include "online/GamePlayContoller.h"
#include "online/GameplayChat.h"
#include "online/league/setPlayerLeague.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "rewards/UserDataManager.h"
#include "services/FirebaseController.h"

namespace game::testing {
namespace {

// The match result and the computer-player flag are statics that outlive a test, so this fixture
// sets them going in and clears them going out. The numbers passed to Open are 1 for a win, -1 for
// a loss and 0 for a tie.
class WinnerScreenTest : public PlayFixture {
protected:
    // The base set-up runs first, because the lines after it already write to the profile.
    void SetUp() override {
        PlayFixture::SetUp();
        Constants::isAIPlayer = true;
        profile().AIEmojiDiplayFlag = false;
    }
    // Clears the statics before the base fixture goes, so that a later test in the same process
    // does not start with this match's result.
    void TearDown() override {
        Constants::isAIPlayer = false;
        GamePlayContoller::lastIMWinner = 0;
        PlayFixture::TearDown();
    }
    // The standing before and after the match, then the screen opened on that result.
    WinnerScreen& Open(int result, int rankBefore, int rankAfter) {
        // The result and both ranks are written before the screen is spawned, since tests read the
        // league widget after the single Step below and expect it to show the old standing by
        // then.
        GamePlayContoller::lastIMWinner = result;
        profile().PreUserRank = rankBefore;
        profile().Data()._UserRank = rankAfter;
        StackManager::Instance()->SpawnUIScreen("WinnerScreen");
        Step();
        return *WinnerScreen::Instance();
    }
    setPlayerLeague& League(WinnerScreen& screen) {
        return *screen.gameObject().GetComponentInChildren<setPlayerLeague>(true);
    }
    std::string Top() const { return StackManager::Instance()->PeekScreenName(); }
};

TEST_F(WinnerScreenTest, AWinIntoANewLeagueFillsTheRingChangesTheStarAndCelebratesOnce) {
    // League 2 counts as already celebrated, so reaching league 3 is still due a celebration. The
    // key is expected to move to 3 afterwards, which is what keeps the same league from being
    // celebrated twice.
    engine::Prefs::SetInt(setPlayerLeague::kCelebratedKey, 2);
    // Read before the screen opens, because the payment of 50 arrives during the Advance, with no
    // tap on the league-up screen.
    const int coins = profile().GetTotalCoin();
    WinnerScreen& screen = Open(1, 4, 5);
    setPlayerLeague& league = League(screen);
    EXPECT_EQ(league.preUserLeague, 2);
    // Before the animation, rank 4 stands as league 2 with the ring two thirds full. After four
    // seconds rank 5 shows a full ring and star 3.
    EXPECT_NEAR(league.BlueRing->fillAmount, 2.0f / 3.0f, 1e-4);
    EXPECT_EQ(league.starValue->text, "2");
    Advance(4);
    EXPECT_FLOAT_EQ(league.BlueRing->fillAmount, 1.0f);
    EXPECT_EQ(league.starValue->text, "3");
    EXPECT_EQ(league.barUpSounds, 1);
    EXPECT_EQ(Top(), "levelUpScreen");
    EXPECT_EQ(engine::Prefs::GetInt(setPlayerLeague::kCelebratedKey, 0), 3);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 50) << "the league-up screen pays as it opens";
}

TEST_F(WinnerScreenTest, ALossDropsTheLeagueWithoutCelebrating) {
    // The first row falls from rank 5 to 4, out of league 3 and back to league 2 with two thirds
    // of a ring. The second loses at rank 0, where the rank stays at 0, the league at 1 and the
    // ring empty.
    const struct {
        int before, after, leagueAfter;
        float ring;
    } rows[] = {{5, 4, 2, 2.0f / 3.0f}, {0, 0, 1, 0.0f}};
    for (const auto& row : rows) {
        WinnerScreen& screen = Open(-1, row.before, row.after);
        setPlayerLeague& league = League(screen);
        Advance(4);
        EXPECT_EQ(league._UserLeague, row.leagueAfter);
        EXPECT_NEAR(league.BlueRing->fillAmount, row.ring, 1e-4);
        EXPECT_FALSE(league.openedLevelUp);
        EXPECT_EQ(Top(), "WinnerScreen");
        // The old screen is popped and destroyed before the next row, because Open returns the
        // shared WinnerScreen instance and must hand back the new one.
        StackManager::Instance()->PopScreeen();
        engine::Destroy(screen.gameObject());
        Step();
    }
}

TEST_F(WinnerScreenTest, RisingIntoALeagueCelebratedBeforeDoesNotReopenIt) {
    // The stored 3 equals the league that rank 5 leads to, so the star still changes but the
    // league-up screen stays shut.
    engine::Prefs::SetInt(setPlayerLeague::kCelebratedKey, 3);
    WinnerScreen& screen = Open(1, 4, 5);
    Advance(4);
    EXPECT_EQ(League(screen).starValue->text, "3");
    EXPECT_FALSE(League(screen).openedLevelUp);
    EXPECT_EQ(Top(), "WinnerScreen");
}

TEST_F(WinnerScreenTest, TheSeventhWinFillsTheGiftBarOpensItsGiftAndResetsIt) {
    // The bar holds a fraction, a seventh for a win: 6/7 stored plus this win makes 1, which opens
    // the gift and writes the fraction back to 0. Reading with a default of -1 tells a key reset
    // to 0 from one that is absent.
    engine::Prefs::SetFloat(WinnerScreen::kGiftFillKey, 6.0f / 7.0f);
    Open(1, 20, 21);
    Advance(4);
    EXPECT_EQ(Top(), "GiftBarRewardPopup");
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(WinnerScreen::kGiftFillKey, -1), 0.0f);
}

TEST_F(WinnerScreenTest, ALossOrATieNeverMovesTheGiftBar) {
    for (const int result : {-1, 0}) {
        // Stored afresh on each pass, so the tie is measured from 0.5 whatever the loss did before
        // it.
        engine::Prefs::SetFloat(WinnerScreen::kGiftFillKey, 0.5f);
        WinnerScreen& screen = Open(result, 20, result == 0 ? 20 : 19);
        Advance(5);
        EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(WinnerScreen::kGiftFillKey, -1), 0.5f);
        EXPECT_FALSE(screen.EenrgyPlusAnim->activeSelf());
        StackManager::Instance()->PopScreeen();
        engine::Destroy(screen.gameObject());
        Step();
    }
}

TEST_F(WinnerScreenTest, TheComputersOwnAskExpiresWithItsRefusalInThePlayersBubble) {
    WinnerScreen& screen = Open(-1, 20, 19);
    screen.isAICanRematch = true;
    // Adds up to 14.8 seconds, enough for the latest moment at which the computer may ask. The
    // next 10.1 seconds let that ask run out unanswered.
    Advance(2.7 + 2 + 10.1);  // routines, input back, the latest ask
    ASSERT_TRUE(screen.gotRematchStatus);
    EXPECT_TRUE(screen.txtOtherPlayerResponse->gameObject().parent()->activeSelf());
    Advance(10.1);
    // The computer asked and the player stayed silent, so the refusal belongs in the player's
    // bubble. When the player asks and the computer refuses, the same text appears in the other
    // bubble.
    EXPECT_EQ(screen.txtPlayerResponse->text, LocalizationExtention::GetTextFromID("txt_cantplayAgain"));
    EXPECT_FALSE(screen.RematchButton->activeSelf());
    EXPECT_TRUE(screen.PlayButton->activeSelf());
}

TEST_F(WinnerScreenTest, ARematchTapTheComputerRefusesShowsTheNewOpponentButton) {
    WinnerScreen& screen = Open(1, 20, 21);
    Advance(5);
    // Set right before the tap, after the opening routines have run, so that the answer to this
    // tap is certain to be a refusal.
    screen.isAICanRematch = false;
    screen.OnRematchBtnPressed();
    Advance(4);
    EXPECT_EQ(screen.txtOtherPlayerResponse->text, LocalizationExtention::GetTextFromID("txt_cantplayAgain"));
    EXPECT_TRUE(screen.PlayButton->activeSelf());
    EXPECT_EQ(Top(), "WinnerScreen");
}

TEST_F(WinnerScreenTest, EmojiFollowTheSwitchAndUnknownIdsAreDropped) {
    WinnerScreen& screen = Open(0, 20, 20);
    // The switched-off case comes first, while no emoji has been shown yet, so a hidden bubble
    // here cannot be one that was shown and timed out.
    engine::Prefs::SetInt(GameplayChat::kEmojiSwitchKey, 0);
    screen.GameController_OnChatMessageReceived("3");
    Step();
    EXPECT_FALSE(screen.Emoji_UserRight->activeSelf());
    engine::Prefs::SetInt(GameplayChat::kEmojiSwitchKey, 1);
    screen.GameController_OnChatMessageReceived("6");
    Step();
    EXPECT_FALSE(screen.Emoji_UserRight->activeSelf());
    // Text that is not a number is expected to show the child named 1, whereas the number 6 shows
    // nothing. The bubble hides itself again within 3.1 seconds.
    screen.GameController_OnChatMessageReceived("hello");
    Step();
    EXPECT_TRUE(screen.Emoji_UserRight->activeSelf());
    EXPECT_TRUE(screen.Emoji_UserRight->FindChild("1")->activeSelf());
    Advance(3.1);
    EXPECT_FALSE(screen.Emoji_UserRight->activeSelf());
}

TEST_F(WinnerScreenTest, TheBackKeyIsRefusedWhileTheEmojiPanelIsOpenOrARematchStarts) {
    WinnerScreen& screen = Open(0, 20, 20);
    screen.OnEmojiBtnPressed();
    Advance(0.3);
    EXPECT_FALSE(screen.OnBackButton());
    // Flattening the panel's height to zero puts it in the closed state without playing the
    // closing animation, and the back key is then accepted.
    screen.EmojiContainer->transform().localScale = engine::Vector3{1, 0, 1};
    EXPECT_TRUE(screen.OnBackButton());
    // With doLeaveRoom off the key is refused even though the panel is closed, so the two
    // conditions block independently.
    screen.doLeaveRoom = false;
    EXPECT_FALSE(screen.OnBackButton());
}

TEST_F(WinnerScreenTest, TheLeagueUpEmblemSparklesAndNineCoinsFlyToTheCounterAndAreGone) {
    StackManager::Instance()->SpawnUIScreen("levelUpScreen");
    Step();
    auto* screen = StackManager::Instance()->PeekScreen()->GetComponent<levelUpScreen>();
    ASSERT_NE(screen, nullptr);
    // Counts the siblings that carry the reward coin's exact name, itself included, so 1 means
    // that no flying copy remains.
    const auto coins = [screen] {
        int n = 0;
        for (const engine::GameObject* child : screen->coinAnimObj->parent()->children()) n += child->name() == "coinAnimObj";
        return n;
    };
    // The checks fall at about 1.2, 1.7 and 2.7 seconds: before the sparkle, while coins are in
    // the air, and after the last has landed. Changing the animation's timing means moving these
    // too.
    Advance(1.2);
    EXPECT_FALSE(screen->particle_level_up->activeSelf());
    Advance(0.5);
    EXPECT_TRUE(screen->particle_level_up->activeSelf());
    EXPECT_GT(screen->coinsInFlight, 0);
    Advance(1);
    EXPECT_EQ(screen->coinsInFlight, 0) << "every coin arrived";
    EXPECT_EQ(coins(), 1) << "and left only the reward's own coin";
}

// Both rules are static functions of their arguments, so plain TEST is enough and no screen or
// profile is set up.
TEST(RoundRulesTest, TheRoundAnnouncedAndTheResultOfEqualRounds) {
    EXPECT_EQ(RoundScreenPopup::RoundToAnnounce(-1, -1, 3, 3), 1);
    EXPECT_EQ(RoundScreenPopup::RoundToAnnounce(0, -1, 3, 3), 1);
    EXPECT_EQ(RoundScreenPopup::RoundToAnnounce(1, 1, 3, 2), 2);
    // The first two numbers decide when they differ: 2 against 1 wins although 50 against 10 would
    // lose a tie-break. The next line swaps the sides and must give the opposite sign.
    EXPECT_EQ(RoundScreenPopup::MatchResult(2, 1, 50, 10, true), 1);
    EXPECT_EQ(RoundScreenPopup::MatchResult(1, 2, 10, 50, true), -1);
    // With the first pair equal, the lower of the next two wins, so 10 against 50 gives 1 and 50
    // against 10 gives -1.
    EXPECT_EQ(RoundScreenPopup::MatchResult(1, 1, 10, 50, true), 1);
    EXPECT_EQ(RoundScreenPopup::MatchResult(1, 1, 50, 10, true), -1);
    // Equal times, or times that never arrived, tie on both copies instead of losing on both.
    EXPECT_EQ(RoundScreenPopup::MatchResult(1, 1, 30, 30, true), 0);
    // The false flag switches the tie-break off; with true, 30 against 0 would be decided for the
    // lower number.
    EXPECT_EQ(RoundScreenPopup::MatchResult(1, 1, 30, 0, false), 0);
}

TEST_F(WinnerScreenTest, AWinCountsForAchievementEightAndTheEventsAndLeavingAsksForAnInterstitial) {
    Make("FirebaseController").AddComponent<FirebaseController>().firebaseInitialized = true;
    auto& achievements = Make("Achievements").AddComponent<UserDataManager>();
    // Waits out the load delay before the position of achievement 8 is looked up.
    Advance(UserDataManager::kLoadDelay + 0.1);
    std::vector<std::string> lines;
    // The sink writes into lines by reference. The vector is declared first and so is destroyed
    // after the subscription.
    const engine::Subscription logs =
        engine::Log::AddSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto asked = [&lines] {
        return std::count(lines.begin(), lines.end(), std::string("winner screen: interstitial asked on leaving"));
    };
    const auto events = [] {
        std::vector<std::string> names;
        for (const auto& record : engine::AnalyticsRecorder::ReadAll("event")) names.push_back(record.name);
        return names;
    };
    const int position = achievements.PositionOf("8");
    // Stops the test on a negative position, which the cast to size_t below would turn into a huge
    // index.
    ASSERT_GE(position, 0);
    const float before = achievements.achDetails[static_cast<std::size_t>(position)].target[0].currentScore;

    WinnerScreen& won = Open(1, 0, 1);
    Advance(0.5);
    EXPECT_EQ(achievements.achDetails[static_cast<std::size_t>(position)].target[0].currentScore, before + 1);
    EXPECT_TRUE(won.btnShare->activeSelf());
    std::vector<std::string> names = events();
    EXPECT_EQ(std::count(names.begin(), names.end(), "multiplayer_match_win"), 1);
    StackManager::Instance()->CloseScreen(won.gameObject());
    Step();
    EXPECT_EQ(asked(), 1) << "leaving without a rematch";

    WinnerScreen& lost = Open(-1, 1, 0);
    Advance(0.5);
    EXPECT_FALSE(lost.btnShare->activeSelf());
    names = events();
    EXPECT_EQ(std::count(names.begin(), names.end(), "multiplayer_match_loose"), 1);
    EXPECT_EQ(achievements.achDetails[static_cast<std::size_t>(position)].target[0].currentScore, before + 1);
    // Set before closing, since the screen decides about the interstitial as it leaves. The log is
    // never cleared, so a count still at 1 means that this second closing added none.
    PhotonSingleton<GameController>::Instance().doRematch = true;
    StackManager::Instance()->CloseScreen(lost.gameObject());
    Step();
    EXPECT_EQ(asked(), 1) << "a rematch shows no interstitial";
}

}  // namespace
}  // namespace game::testing
