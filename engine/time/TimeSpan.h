#pragma once
// A length of time in 100-nanosecond ticks, the unit DateTime counts in.

#include <cmath>
#include <compare>
#include <cstdint>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Rounded to the nearest millisecond, as fractional lengths of time usually are.
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000.0); }
    // A length beyond what the ticks hold (a stored amount gone wild) saturates; not a number is none.
    static TimeSpan FromMilliseconds(double ms) {
        constexpr double kLimit = double(INT64_MAX / TicksPerMillisecond) - 1024.0;
        if (std::isnan(ms)) return TimeSpan();
        if (ms >= kLimit) return TimeSpan(std::int64_t(kLimit) * TicksPerMillisecond);
        if (ms <= -kLimit) return TimeSpan(-std::int64_t(kLimit) * TicksPerMillisecond);
        return TimeSpan(std::llround(ms) * TicksPerMillisecond);
    }
    static TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * 60'000.0); }
    static TimeSpan FromHours(double hours) { return FromMilliseconds(hours * 3'600'000.0); }
    static TimeSpan FromDays(double days) { return FromMilliseconds(days * 86'400'000.0); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    double TotalSeconds() const { return double(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return double(ticks_) / TicksPerMillisecond; }
    double TotalMinutes() const { return double(ticks_) / TicksPerMinute; }
    double TotalHours() const { return double(ticks_) / TicksPerHour; }
    double TotalDays() const { return double(ticks_) / TicksPerDay; }
    // The parts of d.hh:mm:ss; negative for a negative span.
    constexpr int Days() const { return int(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return int(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return int(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return int(ticks_ / TicksPerSecond % 60); }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace engine
