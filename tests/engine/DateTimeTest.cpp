/*
 * Checks calendar arithmetic, the 64-bit binary form and the month/day/year text form of date
 * values, then the clock that hands them out. The fixture puts a hand-driven clock at 13:00 UTC on
 * 7 March 2026, one hour ahead locally, behind the static clock calls and takes it away again
 * after each test. Local times are converted with the offset of that clock, so the binary tests
 * steer it to change the zone between writing and reading. The last test works without the fixture
 * and compares the machine's clock with the system time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/AppFixture.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/ManualClock.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::ManualClock;
using engine::TimeSpan;

// Unwraps the result at once, so it suits only parts that form a real date; tests of refused parts
// call FromParts themselves.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime::FromParts(y, mo, d, h, mi, s, 0, kind).value();
}

class DateTimeTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Installed after the base set-up, so this source is the one in force when a test body
        // starts.
        clock_ = std::make_shared<ManualClock>(At(2026, 3, 7, 13, 0, 0, DateTimeKind::Utc),
                                               TimeSpan::FromHours(1));
        Clock::SetSource(clock_);
    }
    void TearDown() override {
        // The source is static state shared by the whole process; left in place, this test's time
        // would reach later tests.
        Clock::SetSource(nullptr);
        AppFixture::TearDown();
    }
    std::shared_ptr<ManualClock> clock_;
};

TEST_F(DateTimeTest, CalendarParts) {
    EXPECT_EQ(At(2020, 1, 1).Ticks(), 637134336000000000LL);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), 1);  // 0001-01-01 was a Monday
    const DateTime t = At(2026, 12, 27, 14, 52, 9);
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 27);
    // 2026 has 365 days and the 27th leaves four to go, so 365 - 4 = 361.
    EXPECT_EQ(t.DayOfYear(), 361);
    EXPECT_EQ(t.DayOfWeek(), 0);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(At(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(At(2024, 2, 28).AddDays(1).Day(), 29);
    EXPECT_EQ(At(2023, 2, 28).AddDays(1).Month(), 3);
    // Impossible parts give a failed result instead of rolling over into March; years start at 1,
    // so 0 is refused as well.
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_EQ((At(2026, 3, 7, 12) - At(2026, 3, 7, 10)).TotalMinutes(), 120.0);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), At(1970, 1, 1).Ticks());
}

// Expected numbers are what other platforms' binary date form gives for the same instants.
TEST_F(DateTimeTest, BinaryFormMatchesTheStoredForm) {
    // The kind sits in the top two bits. UTC adds 2^62: 637134336000000000 + 4611686018427387904 =
    // 5248820354427387904. An unspecified time is its bare tick count.
    EXPECT_EQ(At(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToBinary(), 5248820354427387904LL);
    EXPECT_EQ(At(2020, 1, 1).ToBinary(), 637134336000000000LL);
    // Local 01:00 at UTC+1 is stored as UTC midnight with the top bit set.
    const DateTime local = At(2020, 1, 1, 1, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToBinary(), -8586237700854775807LL - 1);
    EXPECT_EQ(local.ToBinaryText(), "-8586237700854775808");

    // Covers the three kinds and the largest date, whose ticks must stay clear of the kind bits.
    // The offset is still +1 here, so the local value regains its own wall time.
    for (const DateTime& t : {At(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc), At(2020, 1, 1), local,
                              DateTime::MaxValue().WithKind(DateTimeKind::Utc)}) {
        const auto back = DateTime::FromBinary(t.ToBinary());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), t.Ticks());
        EXPECT_EQ(back->Kind(), t.Kind());
    }
    // Read back local with the zone of the time of reading: the same instant, another wall time.
    clock_->SetOffset(TimeSpan::FromHours(-5));
    // UTC midnight less five hours is 19:00 on the day before.
    const auto moved = DateTime::ParseBinaryText("-8586237700854775808");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Kind(), DateTimeKind::Local);
    EXPECT_EQ(moved->ToGeneralString(), "12/31/2019 7:00:00 PM");
    // The next case needs an offset ahead of UTC: at -5 hours, 00:30 local would be 05:30 UTC and
    // nothing would wrap.
    clock_->SetOffset(TimeSpan::FromHours(1));

    // A local time in the first hour of the calendar at UTC+1 is stored wrapped and reads back.
    const DateTime early(TimeSpan::TicksPerMinute * 30, DateTimeKind::Local);
    // 00:30 less one hour lies 30 minutes before tick zero, so the UTC count itself is negative
    // and reading has to undo the wrap.
    EXPECT_LT(early.ToBinary(), 0);
    EXPECT_EQ(DateTime::FromBinary(early.ToBinary()).value().Ticks(), early.Ticks());

    // The top two bits are clear, which means an unspecified time, but a count of about 4.6e18
    // ticks falls beyond the largest date.
    EXPECT_FALSE(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL));
    EXPECT_FALSE(DateTime::ParseBinaryText("12/31/2019"));
    EXPECT_FALSE(DateTime::ParseBinaryText(""));
}

TEST_F(DateTimeTest, BinaryFormFollowsDaylightSaving) {
    // Summer time (+2) from 2026-03-29 01:00 UTC.
    const DateTime change = At(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc);
    // The rule is given a UTC instant. The clock still stands at 7 March, so using the offset of
    // the current moment would wrongly give +1 for both dates below.
    clock_->SetOffsetRule([change](DateTime utc) { return TimeSpan::FromHours(utc < change ? 1 : 2); });
    const DateTime winter = At(2026, 3, 28, 12, 0, 0, DateTimeKind::Local);
    const DateTime summer = At(2026, 3, 30, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(winter.ToUniversalTime().Hour(), 11);
    EXPECT_EQ(summer.ToUniversalTime().Hour(), 10);
    // Each value is read with the offset of its own instant: 10:00 UTC plus two hours and 11:00
    // UTC plus one both give noon.
    EXPECT_EQ(DateTime::FromBinary(summer.ToBinary()).value().Hour(), 12);
    EXPECT_EQ(DateTime::FromBinary(winter.ToBinary()).value().Hour(), 12);
}

TEST_F(DateTimeTest, GeneralTextForm) {
    // Month, day and hour are not padded; minutes, seconds and the four-digit year are. Hours 0
    // and 12 both print as 12, told apart by AM and PM.
    EXPECT_EQ(At(2026, 12, 27, 14, 52, 9).ToGeneralString(), "12/27/2026 2:52:09 PM");
    EXPECT_EQ(At(2026, 1, 1, 0, 0, 0).ToGeneralString(), "1/1/2026 12:00:00 AM");
    EXPECT_EQ(At(2026, 1, 1, 12, 5, 0).ToGeneralString(), "1/1/2026 12:05:00 PM");
    EXPECT_EQ(At(987, 6, 5, 23, 59, 59).ToGeneralString(), "6/5/0987 11:59:59 PM");

    struct Case {
        const char* text;
        const char* expected;  // nullptr: refused
    };
    // Reading is looser than writing: leading zeros, a small pm, extra spaces, a 24-hour time
    // without a suffix and missing seconds pass. A one-digit minute passes too, but one-digit
    // seconds and two-digit years do not.
    const Case cases[] = {
        {"12/27/2026 2:52:09 PM", "12/27/2026 2:52:09 PM"},
        {"12/27/2026 12:00:00 AM", "12/27/2026 12:00:00 AM"},
        {"03/07/2026 2:05:09 pm", "3/7/2026 2:05:09 PM"},
        {" 3/7/2026  14:05 ", "3/7/2026 2:05:00 PM"},
        {"3/7/2026", "3/7/2026 12:00:00 AM"},
        {"3/7/2026 2:05:09.250 AM", "3/7/2026 2:05:09 AM"},
        {"13/1/2026 1:00:00 AM", nullptr},
        {"2/30/2026", nullptr},
        {"3/7/26 1:00:00 AM", nullptr},
        {"3/7/2026 13:00:00 PM", nullptr},
        {"3/7/2026 2:05:09 XM", nullptr},
        {"3/7/2026 2:5:09 AM", "3/7/2026 2:05:09 AM"},
        {"3/7/2026 2:05:9 AM", nullptr},
        {"2026-03-07T14:05:09", nullptr},
        {"", nullptr},
        {"-8586237700854775808", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::ParseGeneral(c.text);
        if (c.expected) {
            ASSERT_TRUE(parsed) << parsed.error();
            EXPECT_EQ(parsed->ToGeneralString(), c.expected);
            EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
        } else {
            EXPECT_FALSE(parsed);
        }
    }
    // The printed form drops the fraction, so the table above cannot show that it was kept.
    EXPECT_EQ(DateTime::ParseGeneral("3/7/2026 2:05:09.250 AM").value().Millisecond(), 250);
}

TEST_F(DateTimeTest, ClockIsInjectableAndSteadyTimeIgnoresManualChanges) {
    EXPECT_EQ(Clock::UtcNow().ToGeneralString(), "3/7/2026 1:00:00 PM");
    EXPECT_EQ(Clock::Now().ToGeneralString(), "3/7/2026 2:00:00 PM");
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::UtcOffset(), TimeSpan::FromHours(1));
    const DateTime steadyStart = Clock::SteadyUtcNow();

    Advance(120.0);  // the stepped loop moves this clock too
    EXPECT_NEAR((Clock::UtcNow() - At(2026, 3, 7, 13)).TotalSeconds(), 120.0, 1e-3);
    EXPECT_NEAR((Clock::SteadyUtcNow() - steadyStart).TotalSeconds(), 120.0, 1e-3);

    clock_->ChangeDeviceClock(TimeSpan::FromDays(1));  // the player sets the clock a day ahead
    EXPECT_EQ(Clock::UtcNow().Day(), 8);
    EXPECT_NEAR((Clock::SteadyUtcNow() - steadyStart).TotalSeconds(), 120.0, 1e-3);

    // Time that really passes moves both clocks: 120 s from the loop plus 600 s here make 720, and
    // the day's jump adds nothing.
    clock_->Advance(TimeSpan::FromMinutes(10));
    EXPECT_NEAR((Clock::SteadyUtcNow() - steadyStart).TotalSeconds(), 720.0, 1e-3);

    Clock::Anchor(At(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));  // a trusted time, say a server's
    EXPECT_EQ(Clock::SteadyUtcNow().Year(), 2030);
}

TEST(ClockTest, MachineClockIsCloseToTheSystemTime) {
    Clock::SetSource(nullptr);
    const double now = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(Clock::UtcNow().ToUnixSeconds(), now, 5.0);
    // Subtraction compares wall readings, not instants, so local minus UTC yields the zone offset
    // instead of zero.
    EXPECT_NEAR((Clock::Now() - Clock::UtcNow()).TotalHours(), Clock::UtcOffset().TotalHours(), 0.01);
    EXPECT_NEAR(DateTime::FromBinary(Clock::Now().ToBinary()).value().ToUnixSeconds(),
                Clock::Now().ToUnixSeconds(), 5.0);
}

}  // namespace
