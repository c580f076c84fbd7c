// The daily-puzzle window, the weekly week, the review-reward wait and the play counters of the facade.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "PopupFixture.h"
#include "base/StoredTime.h"
#include "engine/time/ManualClock.h"
#include "profile/windows/WeeklyWeek.h"

namespace game::testing {
namespace {

using engine::DateTime;

class PuzzleWindowsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Time stands still unless a test moves it, so ages can be set close to a limit. The zone
        // is four hours behind UTC, so mixing up local time and UTC would put a stamp off by 14400
        // seconds.
        clock_ = std::make_shared<engine::ManualClock>(DateTime::FromParts(2026, 6, 10, 9, 30).value(),
                                                       engine::TimeSpan::FromHours(-4));
        engine::Clock::SetSource(clock_);
        // This hook is static as well. It is cleared before and after each test so that one test's
        // answer does not decide another's review wait.
        UserProfile::IsReviewRewardPopupAvailable = nullptr;
    }
    void TearDown() override {
        UserProfile::IsReviewRewardPopupAvailable = nullptr;
        PopupFixture::TearDown();
    }
    // Ages the daily window by rewriting its stamp, not by moving the clock. The stamp is taken
    // from the steady time, the same time the window is measured on.
    void DailyOpenedSecondsAgo(double seconds) {
        StoredTime::WriteGeneral("Dailypuzzle_Timer", engine::Clock::SteadyUtcNow().AddSeconds(-seconds));
    }
    std::shared_ptr<engine::ManualClock> clock_;
};

TEST_F(PuzzleWindowsTest, DailyWindowLastsADayOnTheClockThePlayerCannotSet) {
    UserProfile& profile = MakeProfile();
    profile.Daily_Puzzle_timer();
    ASSERT_TRUE(engine::Prefs::HasKey("Dailypuzzle_Timer"));
    // The default of -1 tells a stored 0 from a key that was never written. Other reads in these
    // tests use it the same way.
    EXPECT_EQ(engine::Prefs::GetInt("Remaining1hour_Dp", -1), 0);

    // Moving the device clock two days on ends nothing.
    clock_->ChangeDeviceClock(engine::TimeSpan::FromDays(2));
    profile.Daily_Puzzle_timer();
    EXPECT_TRUE(engine::Prefs::HasKey("Dailypuzzle_Timer"));

    // A day is 86400 seconds. At 86399 the window is still open, so the stamp and the CoinUsed
    // mark must both survive the call.
    DailyOpenedSecondsAgo(86399);
    engine::Prefs::SetInt("CoinUsed", 1);
    profile.Daily_Puzzle_timer();
    EXPECT_NEAR(profile.DpEnableTime, 86399, 1);
    EXPECT_TRUE(engine::Prefs::HasKey("Dailypuzzle_Timer"));
    EXPECT_EQ(engine::Prefs::GetInt("CoinUsed"), 1);

    // At 86401 the day is over. The call removes the stamp and the marks that belong to the
    // window, and sets the reminder flag back to 0 so that the next window can remind again.
    DailyOpenedSecondsAgo(86401);
    engine::Prefs::SetInt("Remaining1hour_Dp", 1);
    engine::Prefs::SetInt("DailyPuzzleLastPlayedMode", 2);
    profile.Daily_Puzzle_timer();
    EXPECT_FALSE(engine::Prefs::HasKey("Dailypuzzle_Timer"));
    EXPECT_FALSE(engine::Prefs::HasKey("CoinUsed"));
    EXPECT_FALSE(engine::Prefs::HasKey("DailyPuzzleLastPlayedMode"));
    EXPECT_EQ(engine::Prefs::GetInt("Remaining1hour_Dp"), 0);

    profile.Daily_Puzzle_timer();  // the next call opens a new window
    EXPECT_TRUE(engine::Prefs::HasKey("Dailypuzzle_Timer"));
    EXPECT_EQ(engine::Prefs::GetInt("NewDailyPuzlePopUp", -1), 0);
}

TEST_F(PuzzleWindowsTest, ADamagedDailyStampStartsAFreshWindow) {
    UserProfile& profile = MakeProfile();
    // Text that is no time must not block the puzzle or count as an old window. The same call
    // replaces it with a stamp of the present moment.
    engine::Prefs::SetString("Dailypuzzle_Timer", "yesterday-ish");
    profile.Daily_Puzzle_timer();
    auto stamp = StoredTime::ReadGeneral("Dailypuzzle_Timer");
    ASSERT_TRUE(stamp.has_value());
    EXPECT_NEAR((engine::Clock::SteadyUtcNow() - *stamp).TotalSeconds(), 0, 1);
}

TEST_F(PuzzleWindowsTest, LastHourReminderOpensOnce) {
    RegisterStub("DailyChallengeEnable");
    UserProfile& profile = MakeProfile();
    // 82000 seconds is 22 hours, 46 minutes and 40 seconds, too early for the reminder. 82800 is
    // exactly 23 hours and already counts as the last hour.
    DailyOpenedSecondsAgo(82000);
    engine::Prefs::SetInt("Remaining1hour_Dp", 0);
    profile.Remaining_1HourDailyChalange_popup();
    EXPECT_EQ(stack().PeekScreenName(), "");
    DailyOpenedSecondsAgo(82800);
    profile.Remaining_1HourDailyChalange_popup();
    EXPECT_EQ(stack().PeekScreenName(), "DailyChallengeEnable");
    // The stored 1 marks the reminder as given. It is the flag that the end of the daily window
    // sets back to 0.
    EXPECT_EQ(engine::Prefs::GetInt("Remaining1hour_Dp"), 1);
}

// One check of the week: what it starts from and what it must leave.
struct WeekCase {
    const char* what;
    std::optional<double> weekDaysAgo;  // none: no week yet
    std::optional<double> openDaysAgo;
    std::optional<double> dayPuzzleHoursAgo;
    // The number of the last day reached: 0 before any day, up to 7 once the week is finished.
    int lastPlayed;
    bool weekKept;
    int lastPlayedAfter;
    bool dayPuzzleAfter;
    int nextDayAfter;
};

TEST(WeeklyWeekTest, OneCheckOfTheWeek) {
    const DateTime now = DateTime::FromParts(2026, 6, 10, 9, 30).value();
    // The day reached follows the whole days since the week began, capped at six: 3.5 days raise 1
    // to 3, 6.9 days raise 2 to 6, and 8.0 days also stop at 6. A week over a day old with no day
    // reached ends instead, as does one at 7 whose day puzzle has run for over 24 hours.
    const WeekCase cases[] = {
        {"no week starts one", std::nullopt, std::nullopt, std::nullopt, 3, true, 0, false, 0},
        {"first week, no day reached, ends", 2.5, 0.2, std::nullopt, 0, false, 0, false, 1},
        {"seven days on, no day reached, ends", 7.2, 0.2, 3.0, 0, false, 0, false, 0},
        {"day 3 catches up to the days passed", 3.5, 0.5, std::nullopt, 1, true, 3, true, 1},
        {"a running day puzzle stays", 2.5, 0.5, 5.0, 2, true, 2, true, 1},
        {"a day puzzle over a day old ends", 2.5, 0.5, 25.0, 2, true, 2, false, 0},
        {"a new open day ends the day puzzle and starts the next", 4.5, 1.5, 5.0, 2, true, 4, true, 0},
        {"past the week with days reached caps at six", 8.0, 0.5, 3.0, 3, true, 6, false, 0},
        {"a finished week ends with its last day puzzle", 9.0, 0.5, 25.0, 7, false, 7, false, 0},
        {"catching up never passes six", 6.9, 0.5, std::nullopt, 2, true, 6, true, 1},
    };
    for (const WeekCase& c : cases) {
        WeeklyWeek week;
        // An age that is missing in the table leaves the optional empty, which stands for a stamp
        // that was never stored.
        if (c.weekDaysAgo) week.weekStart = now.AddDays(-*c.weekDaysAgo);
        if (c.openDaysAgo) week.lastOpen = now.AddDays(-*c.openDaysAgo);
        if (c.dayPuzzleHoursAgo) week.dayPuzzle = now.AddHours(-*c.dayPuzzleHoursAgo);
        week.lastPlayedWeeklyPuzzle = c.lastPlayed;
        // Starts at 1 so that the cases expecting 0 can only pass if the check really cleared it.
        week.nextDayPuzzle = 1;
        // The time is passed in, so this test needs neither a clock nor an application.
        week.Step(now);
        EXPECT_EQ(week.weekStart.has_value(), c.weekKept) << c.what;
        EXPECT_EQ(week.lastPlayedWeeklyPuzzle, c.lastPlayedAfter) << c.what;
        EXPECT_EQ(week.dayPuzzle.has_value(), c.dayPuzzleAfter) << c.what;
        // The case without a week is left out here, so the last number in its row is not compared.
        if (c.weekDaysAgo) {
            EXPECT_EQ(week.nextDayPuzzle, c.nextDayAfter) << c.what;
        }
    }
}

TEST_F(PuzzleWindowsTest, AnEndedWeekIsFoundOnceAndTheNextCheckStartsANewOne) {
    UserProfile& profile = MakeProfile();
    // With nothing stored, the first call starts a week: it writes the start time and seven zeros,
    // one for each day.
    profile.WeeklyLevelManage();
    EXPECT_EQ(engine::Prefs::GetString("TotalWeeklyPuzzlePlayed"), "0_0_0_0_0_0_0");
    ASSERT_TRUE(engine::Prefs::HasKey("WeeklyLevelDateTime"));
    // Marks the first day as played, so the zeros expected at the end can only come from a newly
    // started week.
    engine::Prefs::SetString("TotalWeeklyPuzzlePlayed", "1_0_0_0_0_0_0");

    // Seven and a half days put the check clearly past the end of the week. That call only ends
    // it, and starting the next one takes another call.
    clock_->Advance(engine::TimeSpan::FromDays(7.5));
    profile.WeeklyLevelManage();
    EXPECT_FALSE(engine::Prefs::HasKey("WeeklyLevelDateTime"));
    profile.WeeklyLevelManage();
    EXPECT_TRUE(engine::Prefs::HasKey("WeeklyLevelDateTime"));
    EXPECT_EQ(engine::Prefs::GetString("TotalWeeklyPuzzlePlayed"), "0_0_0_0_0_0_0");
}

TEST_F(PuzzleWindowsTest, CollectedGiftsAreReadAsLevelNumbers) {
    // A plain text search would find 1 and 4 inside "14" and withhold gifts that were never
    // collected. The numbers have to be compared whole.
    engine::Prefs::SetString("collectedgift", "14");
    EXPECT_TRUE(UserProfile::IsReviewGiftCollected(14));
    EXPECT_FALSE(UserProfile::IsReviewGiftCollected(1));
    EXPECT_FALSE(UserProfile::IsReviewGiftCollected(4));
    // Commas, underscores and spaces all separate levels, even mixed in one text.
    engine::Prefs::SetString("collectedgift", "3,14_27 40");
    for (int level : {3, 14, 27, 40}) EXPECT_TRUE(UserProfile::IsReviewGiftCollected(level)) << level;
    EXPECT_FALSE(UserProfile::IsReviewGiftCollected(2));
    // With the key gone, level 0 must not count as collected, which would happen if missing text
    // were read as the number 0.
    engine::Prefs::DeleteKey("collectedgift");
    EXPECT_FALSE(UserProfile::IsReviewGiftCollected(0));
}

TEST_F(PuzzleWindowsTest, ReviewWaitEndsWhenThePopupClosesOrNeverOpens) {
    UserProfile& profile = MakeProfile();
    // Says yes for every level, so availability is never the reason a wait below ends.
    UserProfile::IsReviewRewardPopupAvailable = [](int) { return true; };

    // No such screen: the wait must not hang the level end.
    engine::Coroutine lost = profile.StartCoroutine(profile.CheckingForNativeRewardPopup());
    Advance(0.5);
    EXPECT_FALSE(lost.IsRunning());
    EXPECT_FALSE(profile.IsReviewRewardAvailable);

    // From here on the name can be opened. The same routine now has a popup to wait for, and it
    // runs until the flag goes back to false.
    RegisterStub("ReviewRewardPopup");
    WaitGate();
    engine::Coroutine shown = profile.StartCoroutine(profile.CheckingForNativeRewardPopup());
    Advance(0.5);
    EXPECT_TRUE(shown.IsRunning());
    EXPECT_EQ(stack().PeekScreenName(), "ReviewRewardPopup");
    profile.IsReviewRewardAvailable = false;  // what the popup does when it closes
    Step();
    EXPECT_FALSE(shown.IsRunning());

    // A collected level, or a two-player match, finishes at once.
    engine::Prefs::SetString("collectedgift", std::to_string(profile.LastUnlockLevel()));
    engine::Coroutine collected = profile.StartCoroutine(profile.CheckingForNativeRewardPopup());
    // No frame has passed since the start, so the routine must have finished inside StartCoroutine
    // itself.
    EXPECT_FALSE(collected.IsRunning());
    // The collected mark is removed first, so that only the multiplayer mode can end the last
    // wait.
    engine::Prefs::DeleteKey("collectedgift");
    profile.gameMode = GameModes::MultiplayerMode;
    engine::Coroutine match = profile.StartCoroutine(profile.CheckingForNativeRewardPopup());
    EXPECT_FALSE(match.IsRunning());
}

TEST_F(PuzzleWindowsTest, CountersCountAndReset) {
    UserProfile& profile = MakeProfile();
    EXPECT_EQ(profile.GetTotalPlayedDays(), 1);  // a fresh install has played today
    // The argument is a reset switch in all these counters: false counts, true sets back to zero.
    // Two updates take the total from 1 to 2, not to 3, so not every call adds one to the number
    // read before.
    profile.UpdateTotalPlayedDays(false);
    profile.UpdateTotalPlayedDays(false);
    EXPECT_EQ(profile.GetTotalPlayedDays(), 2);

    // A stored count that the ad updates leave out of the total seen. It is there for the reset
    // below, which must clear it together with the ads seen.
    engine::Prefs::SetInt("TotalRescueAds", 4);
    profile.UpdateTotalAdsSeen(false, AdPlacement::NotDefine);
    profile.UpdateTotalAdsSeen(false, AdPlacement::NotDefine);
    profile.UpdateTotalAdBannerClicked(false);
    profile.UpdateTotalInterestitialAdsClicked(false);
    profile.UpdateTotalInApps(false);
    EXPECT_EQ(profile.GetTotalAdsSeen(), 2);
    EXPECT_EQ(profile.GetTotalAdBannerClicked(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("TotalInterestitialAdsClick"), 1);
    EXPECT_EQ(profile.GetTotalInApps(), 1);
    EXPECT_EQ(profile.GetShopOpenCount(), 0);

    profile.UpdateTotalAdsSeen(true, AdPlacement::NotDefine);
    profile.UpdateTotalAdBannerClicked(true);
    profile.UpdateTotalInApps(true);
    EXPECT_EQ(profile.GetTotalAdsSeen(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("TotalRescueAds"), 0);
    EXPECT_EQ(profile.GetTotalAdBannerClicked(), 0);
    EXPECT_EQ(profile.GetTotalInApps(), 0);
}

}  // namespace
}  // namespace game::testing
