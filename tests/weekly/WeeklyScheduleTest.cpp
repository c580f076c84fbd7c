// The week as the weekly screen and the main menu run it: keys and clock in, keys and the day on show out.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "base/StoredTime.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"
#include "tests/profile/ProfileFixture.h"
#include "weekly/WeeklySchedule.h"

namespace game {
namespace {

using engine::DateTime;
using engine::Prefs;

// Fixture that pins the time: the schedule's clock reads a fixed 10 June 2026, 09:30, with a
// two-hour offset, on top of the player profile set up by the base class. The clock source is
// shared by the whole process, so a test that leaves its own source behind would change the time
// for the tests after it.
class WeeklyScheduleTest : public testing::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        clock_ = std::make_shared<engine::ManualClock>(DateTime::FromParts(2026, 6, 10, 9, 30).value(),
                                                       engine::TimeSpan::FromHours(2), false);
        engine::Clock::SetSource(clock_);
    }
    void TearDown() override {
        // Drops this test's clock before the profile goes, in the reverse order of SetUp.
        engine::Clock::SetSource(nullptr);
        ProfileFixture::TearDown();
    }
    // Age of a stored stamp in days, counted back from now. A key that yields no stamp gives
    // nullopt, so absent and zero days old stay apart. A stamp ahead of now comes out negative:
    // three days in the future reads as -3.
    static std::optional<double> DaysAgo(const char* key, const DateTime& now) {
        const auto stamp = StoredTime::ReadGeneral(key);
        if (!stamp) return std::nullopt;
        return (now - *stamp).TotalSeconds() / 86400;
    }
    std::shared_ptr<engine::ManualClock> clock_;
};

// Each row writes the saved keys, runs StartTimer once, then checks the keys it left and the day
// PickDay chooses from them.
TEST_F(WeeklyScheduleTest, WeekRulesOverKeysAndNow) {
    struct Row {
        const char* what;
        // nullopt means the key is not written at all, which differs from 0, a stamp made right
        // now.
        std::optional<double> weekDaysAgo;   // "WeeklyLevelDateTime"; none: absent
        std::optional<double> waitHoursAgo;  // "WeeklyDaypuzzle_Timer"
        int lastPlayed, nextDay;
        // nullptr leaves the flags key unwritten; the first row expects StartTimer to fill in
        // seven zeros.
        const char* flags;
        // what the start leaves
        int lastPlayedAfter, nextDayAfter;
        const char* flagsAfter;
        std::optional<double> weekDaysAgoAfter;
        bool waitAfter;
        bool isNew;
        int pickedDay;
    };
    // Ages decide most rows. At 5.2 days the last played day rises from 2 to 5 with its flags
    // unchanged, and day 6 is picked. A zero counts as a missed day only where a later day is won:
    // 1_0_1 gives day 2, while all zeros with last played 3 gives day 4. A wait of 25 hours
    // removes the timer key and sets NextDayPuzzle from 1 to 0.
    const Row rows[] = {
        {"first start", std::nullopt, std::nullopt, 0, 0, nullptr, 0, 0, "0_0_0_0_0_0_0", 0, false, true, 1},
        {"LP 0 with a two-day-old start begins again", 2.0, std::nullopt, 0, 0, "0_0_0_0_0_0_0", 0, 0,
         "0_0_0_0_0_0_0", 0, false, true, 1},
        {"LP 2 five days on becomes 5", 5.2, 3.0, 2, 2, "1_1_0_0_0_0_0", 5, 2, "1_1_0_0_0_0_0", 5.2, true,
         false, 6},
        {"1_0_1 waiting picks the missed day 2", 3.5, 2.0, 3, 2, "1_0_1_0_0_0_0", 3, 2, "1_0_1_0_0_0_0", 3.5,
         true, false, 2},
        {"all 0 with LP 3 picks day 4", 3.5, 2.0, 3, 2, "0_0_0_0_0_0_0", 3, 2, "0_0_0_0_0_0_0", 3.5, true,
         false, 4},
        {"a missed day does not count while the day is new", 3.5, std::nullopt, 3, 0, "1_0_1_0_0_0_0", 3, 0,
         "1_0_1_0_0_0_0", 3.5, true, true, 4},
        {"a wait over a day old opens the day", 3.5, 25.0, 3, 1, "1_1_1_0_0_0_0", 3, 0, "1_1_1_0_0_0_0", 3.5,
         false, true, 4},
        {"a clock set back starts nothing", -3.0, -1.0, 2, 2, "1_1_0_0_0_0_0", 2, 2, "1_1_0_0_0_0_0", -3.0,
         true, false, 3},
        {"a finished week ends and the next begins", 8.0, 25.0, 7, 1, "1_1_1_1_1_1_1", 0, 0, "0_0_0_0_0_0_0",
         0, false, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows share one key store, so without this wipe a key that a row means to be absent would
        // still hold the previous row's value.
        Prefs::DeleteAll();
        UserProfile& profile = MakeProfile();
        // Read once and used for the stamps, the start and the age checks, so all of them measure
        // from the same moment.
        const DateTime now = WeeklySchedule::Now();
        // The age is negated to go back in time; the -3.0 of the set-back clock therefore lands
        // three days ahead of now.
        if (row.weekDaysAgo) StoredTime::WriteGeneral("WeeklyLevelDateTime", now.AddDays(-*row.weekDaysAgo));
        if (row.waitHoursAgo)
            StoredTime::WriteGeneral("WeeklyDaypuzzle_Timer", now.AddHours(-*row.waitHoursAgo));
        Prefs::SetInt("LastPlayedWeeklyPuzzle", row.lastPlayed);
        Prefs::SetInt("NextDayPuzzle", row.nextDay);
        if (row.flags) Prefs::SetString("TotalWeeklyPuzzlePlayed", row.flags);

        // No week files are passed here, so these rows cover only the keys and the day; moving on
        // to another week has its own test below.
        const WeeklySchedule::Started started = WeeklySchedule::StartTimer(profile, now, nullptr);

        EXPECT_EQ(Prefs::GetInt("LastPlayedWeeklyPuzzle"), row.lastPlayedAfter);
        EXPECT_EQ(Prefs::GetInt("NextDayPuzzle"), row.nextDayAfter);
        EXPECT_EQ(Prefs::GetString("TotalWeeklyPuzzlePlayed"), row.flagsAfter);
        const auto weekAfter = DaysAgo("WeeklyLevelDateTime", now);
        // Fatal on purpose: once both sides agree on presence, reading the two optionals below is
        // valid.
        ASSERT_EQ(weekAfter.has_value(), row.weekDaysAgoAfter.has_value());
        if (weekAfter) {
            // The tolerance of 0.001 day is about 86 seconds.
            EXPECT_NEAR(*weekAfter, *row.weekDaysAgoAfter, 0.001);
        }
        EXPECT_EQ(Prefs::HasKey("WeeklyDaypuzzle_Timer"), row.waitAfter);
        EXPECT_EQ(started.isNewAvailable, row.isNew);
        // PickDay gets the last played day as StartTimer left it, not as the row set it; with 2 it
        // could not give day 6 in the third row.
        EXPECT_EQ(WeeklySchedule::PickDay(WeeklySchedule::ReadFlags(),
                                          Prefs::GetInt("LastPlayedWeeklyPuzzle"), started.isNewAvailable),
                  row.pickedDay);
        DestroyImmediate(profile.gameObject());
    }
}

// The wait lasts 86400 seconds and the text shows what is left of it.
TEST_F(WeeklyScheduleTest, TheCountdownShowsZeroUntilTheWaitHasRunOut) {
    const DateTime now = WeeklySchedule::Now();
    Prefs::SetInt("NextDayPuzzle", 2);
    struct Tick {
        double secondsAgo;
        const char* text;
        bool opened;
    };
    // 18190 seconds gone leave 68210, which is 18 h (64800), 56 m (3360) and 50 s. Half a second
    // past the end still shows zeros without opening the day.
    for (const Tick& t : {Tick{0, "24h 00m 00s", false}, Tick{18189.7 + 0.3, "18h 56m 50s", false},
                          Tick{86399, "00h 00m 01s", false}, Tick{86400.5, "00h 00m 00s", false}}) {
        const WeeklySchedule::Tick tick = WeeklySchedule::DP24HoursTimer(now.AddSeconds(-t.secondsAgo), now);
        EXPECT_EQ(tick.text, t.text) << t.secondsAgo;
        EXPECT_EQ(tick.dayOpened, t.opened) << t.secondsAgo;
    }
    // None of the ticks above may touch the key; only the tick that opens the day clears it.
    EXPECT_EQ(Prefs::GetInt("NextDayPuzzle"), 2);
    const WeeklySchedule::Tick next = WeeklySchedule::DP24HoursTimer(now.AddSeconds(-86401.5), now);
    EXPECT_TRUE(next.dayOpened);
    // The opening tick uses another text form than the running countdown.
    EXPECT_EQ(next.text, "00:00:00");
    EXPECT_EQ(Prefs::GetInt("NextDayPuzzle"), 0);
    // A clock set far back shows a long wait, not a broken one.
    EXPECT_FALSE(WeeklySchedule::DP24HoursTimer(now.AddDays(30), now).dayOpened);
}

TEST_F(WeeklyScheduleTest, AWonDayIsRecordedAndStartsTheWait) {
    const DateTime now = WeeklySchedule::Now();
    Prefs::SetString("TotalWeeklyPuzzlePlayed", "1_1_0_0_0_0_0");
    Prefs::SetInt("LastPlayedWeeklyPuzzle", 2);
    // Winning day 3 sets the third flag, moves the last played day from 2 to 3, sets NextDayPuzzle
    // to 1 and stamps the wait with now.
    WeeklySchedule::RecordWonDay(3, now);
    EXPECT_EQ(Prefs::GetString("TotalWeeklyPuzzlePlayed"), "1_1_1_0_0_0_0");
    EXPECT_EQ(Prefs::GetInt("LastPlayedWeeklyPuzzle"), 3);
    EXPECT_EQ(Prefs::GetInt("NextDayPuzzle"), 1);
    ASSERT_TRUE(DaysAgo("WeeklyDaypuzzle_Timer", now).has_value());
    EXPECT_NEAR(*DaysAgo("WeeklyDaypuzzle_Timer", now), 0, 1e-4);

    // A missed day won late fills its flag and never moves the current day back.
    Prefs::SetString("TotalWeeklyPuzzlePlayed", "1_0_1_1_0_0_0");
    Prefs::SetInt("LastPlayedWeeklyPuzzle", 4);
    WeeklySchedule::RecordWonDay(2, now);
    EXPECT_EQ(Prefs::GetString("TotalWeeklyPuzzlePlayed"), "1_1_1_1_0_0_0");
    EXPECT_EQ(Prefs::GetInt("LastPlayedWeeklyPuzzle"), 4);

    // Days run from 1 to 7, so 0 and 8 have no flag to set and must leave the seven as they are.
    for (int day : {0, 8}) WeeklySchedule::RecordWonDay(day, now);
    EXPECT_EQ(Prefs::GetString("TotalWeeklyPuzzlePlayed"), "1_1_1_1_0_0_0");
}

// The same finished week, eight days old with its wait over, is started once with the next week
// present and once without it.
TEST_F(WeeklyScheduleTest, AFinishedWeekMovesOnOnlyToAWeekThatIsThere) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        Prefs::DeleteAll();
        UserProfile& profile = MakeProfile();
        const DateTime now = WeeklySchedule::Now();
        StoredTime::WriteGeneral("WeeklyLevelDateTime", now.AddDays(-8));
        StoredTime::WriteGeneral("WeeklyDaypuzzle_Timer", now.AddHours(-25));
        Prefs::SetInt("LastPlayedWeeklyPuzzle", 7);
        Prefs::SetString("TotalWeeklyPuzzlePlayed", "1_1_1_1_1_1_1");
        int relocated = 0;
        // Says yes to week 2 alone, so the move passes only if the schedule asks for the week
        // right after 1. The second callback counts its calls through a reference to the local
        // above.
        const WeeklySchedule::WeekFiles files{[present](int week) { return present && week == 2; },
                                              [&relocated] { ++relocated; }};
        const auto started = WeeklySchedule::StartTimer(profile, now, &files);
        EXPECT_EQ(started.weekAdvanced, present);
        EXPECT_EQ(Prefs::GetInt("WeeklyChallengeProgress", 1), present ? 2 : 1);
        EXPECT_EQ(relocated, present ? 1 : 0);
        // The flags start over in both cases, even when the week number stays at 1.
        EXPECT_EQ(Prefs::GetString("TotalWeeklyPuzzlePlayed"), "0_0_0_0_0_0_0");
        DestroyImmediate(profile.gameObject());
    }
    // A week that never began restarts without moving on.
    Prefs::DeleteAll();
    UserProfile& profile = MakeProfile();
    const DateTime now = WeeklySchedule::Now();
    StoredTime::WriteGeneral("WeeklyLevelDateTime", now.AddDays(-9));
    // Every week is reported as present, so a refusal to move on can only come from the saved
    // keys: the week is nine days old but holds no played day.
    const WeeklySchedule::WeekFiles files{[](int) { return true; }, [] {}};
    EXPECT_FALSE(WeeklySchedule::StartTimer(profile, now, &files).weekAdvanced);
    EXPECT_EQ(Prefs::GetInt("WeeklyChallengeProgress", 1), 1);
}

}  // namespace
}  // namespace game
