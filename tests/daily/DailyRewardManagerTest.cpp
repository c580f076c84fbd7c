// The day rule of the daily reward on a set clock: a first start, the next day, the turn of the year,
// a leap year's last day and a clock moved back; and the check again on return from the background.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"
#include "frame/orientation/OrientationDetector.h"
#include "rewards/daily/DailyRewardManager.h"

namespace game::testing {
namespace {

using engine::DateTime;

// The hour defaults to noon, well away from midnight, so only the rows that pass an hour test the
// edge of a day.
DateTime Day(int year, int month, int day, int hour = 12) {
    return DateTime::FromParts(year, month, day, hour).value();
}

// A later year opens the reward whatever the day number: 1 January 2027 is day 1 against a stored
// 365 of 2026. Within one year only a larger day number does. With day 101 stored, day 100 and day
// 101 stay closed and day 102 opens, so moving the clock back cannot win a second reward.
TEST(DailyRewardDayRule, ANewLocalDayOrYearOpensTheReward) {
    const struct {
        const char* name;
        DateTime today;
        // An empty value means that no day was ever stored, which is kept apart from every real
        // day number.
        std::optional<int> day;
        int year;
        bool available;
    } cases[] = {
        {"first start", Day(2026, 4, 10), std::nullopt, 1, true},
        {"taken on day 100, same day", Day(2026, 4, 10, 23), 100, 2026, false},
        {"taken on day 100, day 101", Day(2026, 4, 11, 0), 100, 2026, true},
        {"31 December, then 1 January", Day(2027, 1, 1, 0), 365, 2026, true},
        {"day 366 of a leap year, same day", Day(2028, 12, 31, 22), 366, 2028, false},
        {"day 366 of a leap year, next day", Day(2029, 1, 1, 1), 366, 2028, true},
        {"clock moved back a day", Day(2026, 4, 10), 101, 2026, false},
        {"clock back, stored day again", Day(2026, 4, 11), 101, 2026, false},
        {"clock back, stored day passed", Day(2026, 4, 12), 101, 2026, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DailyRewardManager::IsNewDay(c.today, c.day, c.year), c.available);
    }
}

// Uses the plain application fixture without launching the game, since the manager needs only a
// clock, the preferences and the pause event.
class DailyRewardManagerTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Starts at 09:00 on day 100; the hours added in the test are counted from here.
        clock = std::make_shared<engine::ManualClock>(Day(2026, 4, 10, 9));
        engine::Clock::SetSource(clock);
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::Clock::SetSource(nullptr);
    }
    std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(DailyRewardManagerTest, TakingStoresTheDayAndTheReturnFromBackgroundLooksAgain) {
    DailyRewardManager& manager = DailyRewardManager::Instance();
    // One frame passes before the flag is read, so the manager has had its first update.
    Step();
    ASSERT_TRUE(manager.isDailyRewardAvailable) << "first start";
    // Collecting lowers the flag and stores day and year together. Both are needed, because the
    // day number alone repeats every year.
    manager.DailyRewardCollected();
    EXPECT_FALSE(manager.DailyRewardAvailable());
    EXPECT_EQ(engine::Prefs::GetInt(DailyRewardManager::kDayKey, 0), 100);
    EXPECT_EQ(engine::Prefs::GetInt(DailyRewardManager::kYearKey, 0), 2026);

    clock->Advance(engine::TimeSpan::FromHours(10));
    // The event's argument is true when the game goes to the background and false when it comes
    // back; only the return repeats the check.
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    EXPECT_FALSE(manager.isDailyRewardAvailable) << "19:00 the same day";

    // 19:00 plus six hours is 01:00 on 11 April, day 101 against the stored 100. The flag still
    // stays down until the return is reported.
    clock->Advance(engine::TimeSpan::FromHours(6));
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    EXPECT_FALSE(manager.isDailyRewardAvailable) << "going to the background checks nothing";
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    EXPECT_TRUE(manager.isDailyRewardAvailable) << "back the next morning";

    // Found available, it stays so even when the clock is set back before it is taken.
    clock->ChangeDeviceClock(engine::TimeSpan::FromDays(-1));
    // The device clock now reads 10 April again, day 100, the very day that is stored. The day
    // rule alone would say no, so this shows that the check can raise the flag but does not lower
    // it.
    manager.CheckForDailyReward();
    EXPECT_TRUE(manager.isDailyRewardAvailable);
}

}  // namespace
}  // namespace game::testing
