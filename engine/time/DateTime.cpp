/*
 * Converts between tick counts and calendar parts, Unix seconds, the 64-bit binary form and the
 * general text form. Calendar work goes through day numbers counted from 1970, with DaysFromCivil
 * and CivilFromDays as inverses of each other, while ticks count from 0001-01-01, so kDaysTo1970
 * links the two. Parsed text ends in FromParts, which checks the ranges. Conversions between local
 * time and UTC take their offset from Clock, so their results depend on the current source and
 * time zone.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/codec/Numbers.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {

// Two to the 62nd, one past the largest value the low 62 bits can hold. MaxTicks is below it,
// which leaves the top two bits free for the kind.
constexpr std::int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr std::uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr std::int64_t kDaysTo1970 = 719'162;

bool IsLeap(int year) {
    // Century years are leap only when 400 divides them: 2000 is, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must already be 1 to 12, since it indexes the array unchecked.
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // From March on, every five months have 153 days, and this formula gives the days before the
    // month. January is month 10 of the shifted year: (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146,097 days. 1970-01-01 has era 4 and day 135,080 within it: 584,388
    // + 135,080 - 719,468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year, month, day;
};

// Undoes DaysFromCivil step by step. Day 0 becomes 719,468, which is era 4, day 135,080, year 369
// of the era and day 306 of that year, giving month 10 from March and day 1: 1970-01-01.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days passed so far, so that the last day of a leap year is
    // not counted into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + static_cast<int>(era * 400);
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year that DaysFromCivil took them from.
    return {y + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t ticks) {
    // Ticks are never negative, because the DateTime constructor clamps them, so the division
    // rounds down to the whole day.
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

// A tiny cursor for the general form.
struct Reader {
    std::string_view text;
    std::size_t at = 0;
    void SkipSpaces() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    // Takes at most maxDigits digits and leaves the rest unread, so a caller that needs an exact
    // width compares positions itself. Without a digit it returns false and does not move.
    bool Number(int maxDigits, int& value) {
        std::size_t start = at;
        value = 0;
        while (at < text.size() && at - start < static_cast<std::size_t>(maxDigits) &&
               std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = value * 10 + (text[at++] - '0');
        }
        return at > start;
    }
    bool Char(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool Done() const { return at == text.size(); }
};

}  // namespace

Result<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                     int millisecond, DateTimeKind kind) {
    // The year and month tests must come before DaysInMonth, which relies on a valid month. Second
    // 60 is refused, so leap seconds cannot be represented.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return Fail("not a valid date and time");
    }
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                        millisecond * TimeSpan::TicksPerMillisecond,
                    kind);
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    // Seconds beyond the years a date holds (or not a number) land on the nearer end instead of
    // overflowing the ticks.
    const double epoch = double(kDaysTo1970 * TimeSpan::TicksPerDay);
    // Not a number becomes 0 ticks from the epoch, so the result is 1970-01-01 00:00 UTC.
    const double ticks = std::isnan(seconds) ? 0.0 : seconds * double(TimeSpan::TicksPerSecond);
    const double clamped = std::clamp(ticks, -epoch, double(MaxTicks) - epoch);
    // As a double, MaxTicks rounds up by one, so the sum can end one tick too high; the
    // constructor clamps it back.
    return DateTime(kDaysTo1970 * TimeSpan::TicksPerDay + std::llround(clamped), DateTimeKind::Utc);
}

double DateTime::ToUnixSeconds() const {
    // The kind is not looked at: a local time comes out shifted by its offset unless it is
    // converted to UTC first.
    return double(ticks_ - kDaysTo1970 * TimeSpan::TicksPerDay) / TimeSpan::TicksPerSecond;
}

DateTime DateTime::Now() {
    return Clock::Now();
}
DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}
DateTime DateTime::Today() {
    return Clock::Now().Date();
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

int DateTime::DayOfYear() const {
    const Civil civil = CivilOf(ticks_);
    // Both dates are in the same year, so the difference is 0 on January 1 and the added 1 makes
    // the count start at 1.
    return static_cast<int>(DaysFromCivil(civil.year, civil.month, civil.day) -
                            DaysFromCivil(civil.year, 1, 1)) +
           1;
}

int DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, was a Monday, hence the added 1. For 1970-01-01, 719,163 % 7 = 4, a
    // Thursday.
    return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - Clock::UtcOffsetForLocal(*this).Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + Clock::UtcOffsetAt(WithKind(DateTimeKind::Utc)).Ticks(), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        std::int64_t stored = ticks_ - Clock::UtcOffsetForLocal(*this).Ticks();
        // A local time just after the start of the calendar can lie before it in UTC. 01:00 on the
        // first day at UTC+2 is one hour below zero and is stored as the ceiling less one hour.
        if (stored < 0) stored += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kLocalMask);
    }
    // The kind is 0 or 1 here, so only bit 62 can be set and the number stays non-negative.
    return ticks_ | (static_cast<std::int64_t>(kind_) << 62);
}

Result<DateTime> DateTime::FromBinary(std::int64_t data) {
    // The top bit alone marks a local time; bit 62 is then masked away and ignored.
    if ((static_cast<std::uint64_t>(data) & kLocalMask) != 0) {
        std::int64_t ticks = data & kTicksMask;
        // A local time just after the calendar's start was stored wrapped below zero.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
        std::int64_t offset;
        // A DateTime cannot hold ticks outside the calendar, so the offset is taken at the nearer
        // end of the range instead.
        if (ticks < 0) {
            offset = Clock::UtcOffsetAt(MinValue()).Ticks();
        } else if (ticks > MaxTicks) {
            offset = Clock::UtcOffsetAt(MaxValue()).Ticks();
        } else {
            offset = Clock::UtcOffsetAt(DateTime(ticks, DateTimeKind::Utc)).Ticks();
        }
        ticks += offset;
        // The zone may differ from the one that wrote the value. One hour below zero read at
        // offset zero becomes 23:00 on the first day instead of failing.
        if (ticks < 0) ticks += TimeSpan::TicksPerDay;
        // Checked here because the constructor would silently clamp a bad value to the end of the
        // range.
        if (ticks < 0 || ticks > MaxTicks) return Fail("binary date out of range: " + std::to_string(data));
        return DateTime(ticks, DateTimeKind::Local);
    }
    const std::int64_t ticks = data & kTicksMask;
    if (ticks > MaxTicks) return Fail("binary date out of range: " + std::to_string(data));
    return DateTime(ticks, (data >> 62) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToBinaryText() const {
    return Numbers::Format(ToBinary());
}

Result<DateTime> DateTime::ParseBinaryText(std::string_view text) {
    const auto number = Numbers::ParseInt64(text);
    if (!number) return Fail(number.error());
    return FromBinary(*number);
}

std::string DateTime::ToGeneralString() const {
    const Civil civil = CivilOf(ticks_);
    // Hours 0 and 12 are both written as 12, and AM or PM tells them apart; 13 becomes 1 PM.
    // Milliseconds are dropped.
    const int hour12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", civil.month, civil.day, civil.year,
                  hour12, Minute(), Second(), Hour() < 12 ? "AM" : "PM");
    return buffer;
}

Result<DateTime> DateTime::ParseGeneral(std::string_view text) {
    const auto bad = [&] { return Fail("not a date and time: '" + std::string(text.substr(0, 40)) + "'"); };
    Reader in{text};
    in.SkipSpaces();
    int month = 0, day = 0, year = 0;
    // 0 stands for failure. It cannot be a real position, because two numbers and two slashes take
    // at least four characters.
    const std::size_t yearStart =
        (in.Number(2, month) && in.Char('/') && in.Number(2, day) && in.Char('/')) ? in.at : 0;
    // The year needs exactly four digits, so 3/7/26 is refused rather than read as the year 26.
    if (yearStart == 0 || !in.Number(4, year) || in.at - yearStart != 4) return bad();
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    in.SkipSpaces();
    if (!in.Done()) {
        if (!in.Number(2, hour) || !in.Char(':') || !in.Number(2, minute)) return bad();
        if (in.Char(':')) {
            const std::size_t start = in.at;
            if (!in.Number(2, second) || in.at - start != 2) return bad();
            if (in.Char('.')) {
                int fraction = 0;
                const std::size_t fractionStart = in.at;
                if (!in.Number(3, fraction)) return bad();
                // Pads the fraction to three digits: .5 becomes 500 and .05 becomes 50
                // milliseconds.
                for (std::size_t digits = in.at - fractionStart; digits < 3; ++digits) fraction *= 10;
                millisecond = fraction;
                int ignored = 0;
                in.Number(4, ignored);  // ticks beyond the millisecond
            }
        }
        in.SkipSpaces();
        if (!in.Done()) {
            const std::string_view rest = text.substr(in.at);
            // The rest must be exactly two characters, so even a space after AM or PM is refused.
            if (rest.size() != 2 || (std::toupper(static_cast<unsigned char>(rest[1])) != 'M')) return bad();
            const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
            if ((first != 'A' && first != 'P') || hour > 12) return bad();
            // 12 AM is hour 0 and 12 PM stays 12; other PM hours gain 12, so 2 PM is 14.
            if (first == 'A' && hour == 12) hour = 0;
            if (first == 'P' && hour < 12) hour += 12;
        }
    }
    // Number limits only the digit count, so values such as month 13, February 30 or hour 24 are
    // caught here.
    auto result = FromParts(year, month, day, hour, minute, second, millisecond, DateTimeKind::Unspecified);
    if (!result) return bad();
    return result;
}

}  // namespace engine
