// The daily puzzle popup over the menu: what each stage shows, the coin unlock at its label's price and
// the video unlock for its own placement only.

#include <gtest/gtest.h>

#include <string>

#include "DailyFixture.h"
#include "ads/AdMobController.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/daily/DailyChallenge.h"
#include "board/scene/Gameplay.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "menus/daily/DailyChallengeDisable.h"
#include "menus/daily/DailyChallengeEnable.h"
#include "menus/daily/DailyChallengeManager.h"
#include "menus/MainMenu.h"
#include "base/StoredTime.h"
#include "engine/time/Clock.h"
#include "profile/UserProfile.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

class DailyChallengeTest : public DailyFixture {
protected:
    void SetUp() override {
        DailyFixture::SetUp();
        Launch(1);
        Advance(4);
    }
    // Spawns the popup directly instead of pressing the menu's button, so the stage comes only
    // from the stored mode set before the call. Preferences that choose the stage must therefore
    // be written first. The half second lets the popup finish its own start before its fields are
    // read.
    DailyChallenge& Open() {
        engine::GameObject* root = StackManager::Instance()->SpawnUIScreen("DailyChallenge", false, true);
        EXPECT_NE(root, nullptr);
        Advance(0.5);
        return *root->GetComponent<DailyChallenge>();
    }
    static int Coins() { return UserProfile::Instance()->GetTotalCoin(); }
    // UpdateTotalCoin takes a change, not a balance, so the helper passes the difference: with 100
    // coins held, SetCoins(24) sends -76.
    static void SetCoins(int coins) {
        (void)UserProfile::Instance()->UpdateTotalCoin(coins - Coins(), CoinType::freeCoins, true);
    }
};

TEST_F(DailyChallengeTest, AFreshWindowOffersTheFreePlay) {
    DailyChallenge& popup = Open();
    EXPECT_TRUE(popup.Play_btn->activeSelf());
    EXPECT_TRUE(popup.lock_btn->activeSelf());
    EXPECT_FALSE(popup.coin_btn->activeSelf());
    EXPECT_EQ(popup.FirstRewardText->text.get(), "Get 50 coins");
    EXPECT_EQ(popup.SecondRewardText->text.get(), "Get 70 coins");
    // The window opened with the menu, a few seconds ago.
    EXPECT_EQ(popup.txt_24HoutTimer->text.get().rfind("23:59:5", 0), 0u) << popup.txt_24HoutTimer->text.get();
    // The handler is called directly. The two seconds cover the change of screen, after which both
    // the top screen and the profile's mode must have switched.
    popup.onPlayBtnPressed();
    Advance(2);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(UserProfile::Instance()->gameMode, GameModes::DailyChallangeMode);
}

TEST_F(DailyChallengeTest, TheSecondPlayCostsThePriceOnTheButton) {
    // A stored mode of "Classic" means the first play is done, which puts the popup in its second
    // stage: a tick in place of the play button.
    engine::Prefs::SetString("DailyPuzzleLastPlayedMode", "Classic");
    // With no network the second play is offered for coins. The video case further down starts the
    // ads first and gets video_btn instead.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    DailyChallenge& popup = Open();
    EXPECT_FALSE(popup.Play_btn->activeSelf());
    EXPECT_TRUE(popup.tick_btn->activeSelf());
    ASSERT_TRUE(popup.coin_btn->activeSelf());
    // The price is read from the label when the button is pressed, so writing the label fixes it
    // for the test.
    popup.coinLabel->text = "25";

    // One coin short of the price. The press must change nothing: the balance stays 24, CoinUsed
    // stays 0 and the popup stays on top, though coinvalue has already taken the 25 from the
    // label.
    SetCoins(24);
    popup.CoinButtonPressed();
    Advance(3);
    EXPECT_EQ(popup.coinvalue, 25);
    EXPECT_EQ(Coins(), 24);
    EXPECT_EQ(Top(), "DailyChallenge");
    EXPECT_EQ(engine::Prefs::GetInt("CoinUsed", 0), 0);

    // A label that no longer reads as a number keeps the price.
    popup.coinLabel->text = "—";
    // Exactly the price is enough: 25 - 25 leaves 0. This half depends on the refused press above,
    // which is what put 25 into coinvalue before the label became unreadable.
    SetCoins(25);
    popup.CoinButtonPressed();
    Advance(3);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("CoinUsed", 0), 1);
    EXPECT_EQ(Top(), "Gameplay");
}

TEST_F(DailyChallengeTest, OnlyTheUnlockVideoStartsTheSecondPlay) {
    // Ads have to be running before the popup opens, because the assertion on video_btn right
    // after Open() expects the video offer to be there already.
    StartVideoAds(true);
    engine::Prefs::SetString("DailyPuzzleLastPlayedMode", "Classic");
    DailyChallenge& popup = Open();
    ASSERT_TRUE(popup.video_btn->activeSelf());
    // A completed video of another placement must not unlock the play, so the popup is still on
    // top two seconds later.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::WeeklyScreen);
    Advance(2);
    EXPECT_EQ(Top(), "DailyChallenge");
    // Failure is not filtered by placement as completion is: a failed WeeklyScreen video also
    // takes the video button away and puts the coin button in its place.
    AdMobController::OnAdVideoFailed.Invoke(AdPlacement::WeeklyScreen);
    EXPECT_FALSE(popup.video_btn->activeSelf());
    EXPECT_TRUE(popup.coin_btn->activeSelf());
    // NotDefine is the placement this popup answers to. It still starts the level after the
    // failure above has hidden the video button.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::NotDefine);
    Advance(2);
    EXPECT_EQ(Top(), "Gameplay");
}

TEST_F(DailyChallengeTest, TheLastHourReminderLeadsToThePopupOncePerWindow) {
    // No window: the menu's check opens nothing and leaves no mark.
    engine::Prefs::DeleteKey("Dailypuzzle_Timer");
    // Cleared by hand so that the later check for 0 proves the call without a window left the mark
    // alone.
    engine::Prefs::SetInt("Remaining1hour_Dp", 0);
    Menu().DP_1hourRemainingPopup();
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(engine::Prefs::GetInt("Remaining1hour_Dp", -1), 0);

    // 82800 s is 23 hours, so a window of 24 hours has exactly one hour left and the reminder is
    // due.
    StoredTime::WriteGeneral("Dailypuzzle_Timer", engine::Clock::SteadyUtcNow().AddSeconds(-82800));
    Menu().DP_1hourRemainingPopup();
    ASSERT_EQ(Top(), "DailyChallengeEnable");
    StackManager::Instance()->PeekScreen()->GetComponent<DailyChallengeEnable>()->onNextButtonPressed();
    Advance(1);
    EXPECT_EQ(Top(), "DailyChallenge");
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    // The same window is still in its last hour, only seconds further on, so the silence here
    // comes from the reminder having been shown already and not from the time.
    Menu().DP_1hourRemainingPopup();
    EXPECT_EQ(Top(), "MainMenu");
}

TEST_F(DailyChallengeTest, TheMenuOffersThePopupUntilBothPlaysAreDoneThenTheWait) {
    Menu().OnDailyChallengeButtonPressed();
    Advance(1);
    EXPECT_EQ(Top(), "DailyChallenge");
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);

    // "Complete" stands for both plays done. From here the same menu button leads to the waiting
    // popup instead of the offer.
    engine::Prefs::SetString("DailyPuzzleLastPlayedMode", "Complete");
    Menu().OnDailyChallengeButtonPressed();
    Advance(1.5);
    ASSERT_EQ(Top(), "DailyChallengeDisable");
    auto& wait = *StackManager::Instance()->PeekScreen()->GetComponent<DailyChallengeDisable>();
    // rfind with position 0 matches only at the start of the text, so this accepts any second
    // within the first minute of the window.
    EXPECT_EQ(wait.txt_24HoutTimer->text.get().rfind("23:59:", 0), 0u) << wait.txt_24HoutTimer->text.get();
    // It runs no upkeep: a window that ran out stays at zero.
    StoredTime::WriteGeneral("Dailypuzzle_Timer", engine::Clock::SteadyUtcNow().AddSeconds(-90000));
    // The start was moved 90000 s back, 25 hours, which is one hour past the end. A second and a
    // half gives the timer text time to refresh, and it must stop at zero instead of going
    // negative.
    Advance(1.5);
    EXPECT_EQ(wait.txt_24HoutTimer->text.get(), "00:00:00");
    // The stage is still "Complete" although the window is over, which leaves the renewal to the
    // menu's button below.
    EXPECT_EQ(engine::Prefs::GetString("DailyPuzzleLastPlayedMode", ""), "Complete");
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);

    // The menu's button renews a window that ran out: the first play is offered again.
    Menu().OnDailyChallengeButtonPressed();
    Advance(1);
    EXPECT_EQ(Top(), "DailyChallenge");
}

TEST_F(DailyChallengeTest, BothPlaysPayTheirCoinsThroughTheLevelCompletePopup) {
    StartVideoAds(true);
    Open().onPlayBtnPressed();
    Advance(2);
    ASSERT_EQ(Top(), "Gameplay");
    // Ends the level by running the board's own completion coroutine, so no puzzle has to be
    // solved. The reward is paid on the way to LevelCompletedPopup, so coins can be compared as
    // soon as this returns.
    auto win = [this] {
        Gameplay& board = *Gameplay::Instance();
        board.StartCoroutine(board.OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
        Advance(3);
        EXPECT_EQ(Top(), "LevelCompletedPopup");
    };
    // Taken before the first win; both later sums are measured from it, which keeps the test
    // independent of the starting balance.
    const int start = Coins();
    win();
    EXPECT_EQ(Coins(), start + 50);
    EXPECT_EQ(engine::Prefs::GetString("DailyPuzzleLastPlayedMode", ""), "Classic");
    // Shown again, the popup neither pays nor moves the stage on.
    LevelCompletedPopup& popup = *LevelCompletedPopup::Instance();
    // Switching the object off and on runs its activation again, the way a popup covered and
    // uncovered would. Payment and stage change must not hang on that alone.
    popup.gameObject().SetActive(false);
    popup.gameObject().SetActive(true);
    Advance(1.5);
    EXPECT_EQ(Coins(), start + 50);
    EXPECT_EQ(engine::Prefs::GetString("DailyPuzzleLastPlayedMode", ""), "Classic");

    // Continue offers the second play; its video restarts the level on the same board.
    popup.OnContinueButtonPressed();
    Advance(1);
    ASSERT_EQ(Top(), "DailyChallenge");
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::NotDefine);
    Advance(2);
    ASSERT_EQ(Top(), "Gameplay");
    // The finished flag has to be down again before the second win; otherwise the restarted board
    // would still count as completed.
    EXPECT_FALSE(Gameplay::Instance()->outcome.isLevelCompleted);
    win();
    // 50 for the first play and 70 for the second, the two amounts the popup's reward texts
    // promise, make 120.
    EXPECT_EQ(Coins(), start + 120);
    EXPECT_EQ(engine::Prefs::GetString("DailyPuzzleLastPlayedMode", ""), "Complete");
}

// The year is compared before the day number. Day 300 of 2025 is a larger number than today's 100
// but lies in an earlier year, so a collection is due; day 101 of 2026 lies ahead of today, as
// after a clock moved back, and gives none. Without an earlier collection the stored day is
// ignored, even when it equals today.
TEST(DailyChallengeManagerTest, ACollectionIsDueOnALaterDayOrYear) {
    const engine::DateTime today = engine::DateTime::FromParts(2026, 4, 10, 9, 0).value();  // day 100
    const struct {
        bool collectedBefore;
        int lastDay, lastYear;
        bool available;
    } cases[] = {
        {false, 100, 2026, true},  // never collected
        {true, 99, 2026, true},
        {true, 100, 2026, false},
        {true, 101, 2026, false},
        {true, 300, 2025, true},  // a later year, an earlier date in it
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyChallengeManager::AvailableOn(today, c.collectedBefore, c.lastDay, c.lastYear), c.available)
            << c.lastDay << "/" << c.lastYear;
}

}  // namespace
}  // namespace game::testing
