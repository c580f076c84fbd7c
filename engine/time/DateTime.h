#pragma once
// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00, with a kind that
// says whether it is UTC, local or unspecified.
//
// Two text forms are kept:
// - The "en-US" general form, M/d/yyyy h:mm:ss AM|PM ("3/7/2026 2:05:09 PM"), for stamps in files.
// - The 64-bit binary form (ToBinary/FromBinary), written as signed decimal text in prefs:
//     UTC and unspecified times: the ticks in the low 62 bits and the kind (0 or 1) in bits 62-63.
//     Local times: the time converted to UTC as ticks in the low 62 bits with the top bit set (so
//     the number is negative); reading it back converts to local time with the current time zone.
//   Values written by other platforms' date types in this form read back the same.
// Comparison and subtraction use the ticks alone, whatever the kinds.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped.
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind)
        : ticks_(ticks < 0          ? 0
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          kind_(kind) {}
    static Result<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0, int millisecond = 0,
                                      DateTimeKind kind = DateTimeKind::Unspecified);
    // Seconds since 1970-01-01 00:00 UTC.
    static DateTime FromUnixSeconds(double seconds);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();  // local midnight
    static constexpr DateTime MinValue() { return DateTime(0, DateTimeKind::Unspecified); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int Hour() const { return int(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return int(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return int(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return int(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    double ToUnixSeconds() const;

    // Clamped to MinValue..MaxValue, however long the span.
    DateTime Add(TimeSpan span) const {
        std::int64_t ticks = 0;
        if (__builtin_add_overflow(ticks_, span.Ticks(), &ticks)) ticks = span.Ticks() < 0 ? 0 : MaxTicks;
        return DateTime(ticks, kind_);
    }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    std::int64_t ToBinary() const;
    // Fails on ticks outside the calendar's range.
    static Result<DateTime> FromBinary(std::int64_t data);
    // The binary form as decimal text and back (what prefs keep).
    std::string ToBinaryText() const;
    static Result<DateTime> ParseBinaryText(std::string_view text);

    // "M/d/yyyy h:mm:ss AM"; the kind is not written.
    std::string ToGeneralString() const;
    // That form, also without seconds, without the time ("3/7/2026" is midnight) or on a 24-hour
    // clock when there is no AM/PM; AM/PM in any case. The result is of kind Unspecified.
    static Result<DateTime> ParseGeneral(std::string_view text);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
