// The menu's weekly entry: the strip's rules as tables, then the countdown on a set clock, the weekly
// button's destinations and the strip's bar and markers on the menu itself.

#include <gtest/gtest.h>

#include <string>

#include "DailyFixture.h"
#include "base/Screen.h"
#include "base/StoredTime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/main/WeeklyStrip.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

// The text counts only if it holds exactly seven flags of 0 or 1 joined by underscores. One bad
// part discards the whole text: "1_1_0" gives 0 and not 2, and "1_2_0_0_0_0_0" gives 0 and not 1.
TEST(WeeklyStripRules, PlayedFlagsThatAreNotSevenFlagsCountAsNoDayPlayed) {
    const struct {
        const char* text;
        int played;
    } cases[] = {
        {"1_0_1_0_0_0_0", 2},   {"1_1_1_1_1_1_1", 7}, {"0_0_0_0_0_0_0", 0}, {"1_1_0", 0},
        {"1_1_0_0_0_0_0_1", 0}, {"1_2_0_0_0_0_0", 0}, {"1,1,0,0,0,0,0", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WeeklyStrip::PlayedCount(WeeklyStrip::ParsePlayed(c.text)), c.played);
    }
}

// A catch-up is an unplayed day with a later day already played: "1_0_1_0_0_0_0" gives day 2. A
// new day takes precedence and leaves no catch-up. The button opens for a catch-up, for a new day
// or, as with "1_1_0_0_0_0_0", when nextDay is 1, but not once all seven days are played.
TEST(WeeklyStripRules, CatchUpAndTheButton) {
    const struct {
        const char* flags;
        bool isNew;
        int nextDay, lastPlayed;
        int catchUp;  // 0: none
        bool opens;
    } cases[] = {
        {"1_0_1_0_0_0_0", false, 1, 3, 2, true},  {"1_0_1_0_0_0_0", false, 0, 3, 2, true},
        {"1_1_0_0_0_0_0", false, 1, 2, 0, true},  {"1_1_0_0_0_0_0", false, 0, 2, 0, false},
        {"1_1_1_1_1_1_1", false, 1, 7, 0, false}, {"1_0_1_0_0_0_0", true, 0, 3, 0, true},
        {"1_1_1_1_1_1_1", true, 0, 7, 0, false},  {"0_0_0_0_0_0_0", false, 1, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const auto flags = WeeklyStrip::ParsePlayed(c.flags);
        // Days are counted from 1, so 0 can stand for no catch-up.
        EXPECT_EQ(WeeklyStrip::CatchUpDay(flags, c.isNew).value_or(0), c.catchUp);
        EXPECT_EQ(WeeklyStrip::ButtonOpens(flags, c.isNew, c.nextDay, c.lastPlayed), c.opens);
    }
}

// Fractions are cut off, not rounded: 18189.7 s is 5 h, 3 min and 9 s. Less than a second left
// still gives zeros, while a time past the end gives an empty text. The widths fit 40 per day up
// to day 4 and one extra 40 from day 5 on, so day 4 gives 160 and day 5 gives 240.
TEST(WeeklyStripRules, CountdownTextAndBarWidth) {
    EXPECT_EQ(WeeklyStrip::CountdownText(86399), "23h 59m 59s");
    EXPECT_EQ(WeeklyStrip::CountdownText(18189.7), "05h 03m 09s");
    EXPECT_EQ(WeeklyStrip::CountdownText(0.4), "00h 00m 00s");
    EXPECT_EQ(WeeklyStrip::CountdownText(-3661), "");
    const std::pair<int, float> bars[] = {{1, 40}, {4, 160}, {5, 240}, {7, 320}, {8, 360}};
    for (const auto& [day, width] : bars) EXPECT_FLOAT_EQ(WeeklyStrip::BarWidth(day), width) << day;
}

class WeeklyEntryTest : public DailyFixture {
protected:
    void SetUp() override {
        DailyFixture::SetUp();
        // The weekly screen belongs to the weekly challenge; a plain screen of its name stands in.
        if (!engine::Templates::Exists("WeeklyScreen")) {
            engine::Templates::Register("WeeklyScreen", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<Screen>();
            });
        }
        Launch(1);
        Advance(5);
    }
    // A wait that started `secondsAgo` seconds ago, with the given played flags. The stored text keeps
    // whole seconds, so the clock is put on one first.
    void Wait(double secondsAgo, const char* flags, int lastPlayed) {
        // Must come before the dates are written. With a fraction of a second on the clock, the
        // stored start would lose it and the first countdown text could be a second off.
        OnWholeSecond();
        engine::Prefs::SetString("WeeklyLevelDateTime",
                                 (engine::Clock::Now() - engine::TimeSpan::FromDays(2)).ToGeneralString());
        engine::Prefs::SetString("WeeklyLevelLastOpenDateTime", engine::Clock::Now().ToGeneralString());
        StoredTime::WriteGeneral("WeeklyDaypuzzle_Timer",
                                 engine::Clock::Now() - engine::TimeSpan::FromSeconds(secondsAgo));
        // Puts the menu in the waiting state. The helper only writes preferences, so the test has
        // to call StartTimer afterwards for the menu to take them up.
        engine::Prefs::SetInt("NextDayPuzzle", 1);
        engine::Prefs::SetInt("LastPlayedWeeklyPuzzle", lastPlayed);
        engine::Prefs::SetString("TotalWeeklyPuzzlePlayed", flags);
    }
    void OnWholeSecond() {
        // A clock 0.25 s past a second is moved on by 0.75 s; one already on a whole second is
        // left alone.
        const std::int64_t part = engine::Clock::Now().Ticks() % engine::TimeSpan::TicksPerSecond;
        if (part != 0) clock->Advance(engine::TimeSpan(engine::TimeSpan::TicksPerSecond - part));
    }
    // Returns a marker text when the timer object is not found, so a wrong path shows up as a
    // readable mismatch instead of a crash.
    std::string TimerText() {
        engine::GameObject* timer =
            Find("Canvas/MainMenu/SafeArea/bottomContainer/opencontainer/txt_timer_2");
        return timer ? timer->GetComponent<engine::Text>()->text.get() : "<none>";
    }
    void PressWeekly() {
        Menu().OnWeeklyChallengeButtonPressed();
        Advance(1);
    }
};

TEST_F(WeeklyEntryTest, TheCountdownShowsTheRestOfTheDayAndEndsIntoTheOpenState) {
    // One second of the day's 86400 is gone, which leaves 86399 s and the text 23h 59m 59s.
    Wait(1, "1_0_0_0_0_0_0", 1);
    Menu().StartTimer();
    EXPECT_FALSE(Menu().isNewAvailable);
    EXPECT_EQ(TimerText(), "23h 59m 59s");
    Advance(1);
    EXPECT_EQ(TimerText(), "23h 59m 58s");

    // The menu stays open while the wait runs out: 90061 s after its start.
    clock->Advance(engine::TimeSpan::FromSeconds(90061 - 2));
    Advance(1);
    // The end has its own text. CountdownText would give an empty string for these -3661 s.
    EXPECT_EQ(TimerText(), "00:00:00");
    EXPECT_EQ(engine::Prefs::GetInt("NextDayPuzzle", -1), 0);
    // The end comes in two steps: the stored NextDayPuzzle drops to 0 at once, while the menu's
    // flag follows after a short delay that is over 0.6 s later.
    EXPECT_FALSE(Menu().isNewAvailable);
    Advance(0.6);
    EXPECT_TRUE(Menu().isNewAvailable);
    Advance(2);
    EXPECT_EQ(TimerText(), "00:00:00") << "the countdown has stopped";
}

TEST_F(WeeklyEntryTest, AStartThatDoesNotReadAsATimeCountsAsAFullWait) {
    Wait(1, "1_0_0_0_0_0_0", 1);
    engine::Prefs::SetString("WeeklyDaypuzzle_Timer", "not a time");
    OnWholeSecond();
    Menu().StartTimer();
    // A start that cannot be read counts as no time elapsed, so the whole 86400 s remain and the
    // hours show 24 instead of wrapping to 00.
    EXPECT_EQ(TimerText(), "24h 00m 00s");
}

TEST_F(WeeklyEntryTest, TheButtonLeadsByProgressAndPlayedDays) {
    // At last unlocked level 1 the button leads to WeeklyChallenge; at level 6, set further down,
    // the played days decide.
    UserProfile::Instance()->SetLastUnlockLevel(1, GameModes::ClassicMode);
    PressWeekly();
    EXPECT_EQ(Top(), "WeeklyChallenge") << "last unlocked level 1";
    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(1);

    UserProfile::Instance()->SetLastUnlockLevel(6, GameModes::ClassicMode);
    // Days 1 and 3 are played and day 2 is not, so the button opens even though the wait for the
    // next day is only an hour old.
    Wait(3600, "1_0_1_0_0_0_0", 3);
    Menu().StartTimer();
    PressWeekly();
    EXPECT_EQ(Top(), "WeeklyScreen") << "a catch-up on day 2";
    EXPECT_FALSE(Menu().gameObject().activeSelf()) << "the menu went back once";
}

TEST_F(WeeklyEntryTest, TheStripShowsTheDaysAndTheBar) {
    UserProfile::Instance()->SetLastUnlockLevel(6, GameModes::ClassicMode);
    // Four days are played, and the bar is drawn for the day after the last one played:
    // BarWidth(5) is 240.
    Wait(3600, "1_1_1_1_0_0_0", 4);
    Menu().StartTimer();
    const std::string strip = "Canvas/MainMenu/SafeArea/bottomContainer/";
    EXPECT_FLOAT_EQ(Find(strip + "barfill")->GetComponent<engine::RectTransform>()->sizeDelta().x, 240);
    EXPECT_TRUE(Find(strip + "object/container/day_1/img_complete")->activeSelf());
    EXPECT_TRUE(Find(strip + "object/container/day_5/img_video")->activeSelf()) << "today's day, waiting";
    EXPECT_TRUE(Find(strip + "object/container/day_6/img_normal")->activeSelf());
    EXPECT_FALSE(Find(strip + "opencontainer/txt_timer_2")->activeSelf())
        << "the waiting day hides the timers";

    // With one day fewer the bar falls to BarWidth(4), which is 160. The drop of 80 instead of 40
    // comes from the extra step between days 4 and 5.
    Wait(3600, "1_1_1_0_0_0_0", 3);
    Menu().StartTimer();
    EXPECT_FLOAT_EQ(Find(strip + "barfill")->GetComponent<engine::RectTransform>()->sizeDelta().x, 160);

    UserProfile::Instance()->SetLastUnlockLevel(1, GameModes::ClassicMode);
    // Only the strip is refreshed here, without restarting the timer. The lock outranks the played
    // days: day 3 was completed a moment ago and now shows its locked background.
    Menu().WeeklyChallengeUIManage();
    EXPECT_TRUE(Find(strip + "lockcontainer")->activeSelf());
    EXPECT_FALSE(Find(strip + "opencontainer")->activeSelf());
    EXPECT_TRUE(Find(strip + "object/container/day_3/img_lockbg")->activeSelf());
}

}  // namespace
}  // namespace game::testing
