/*
 * Turns the readings of one replaceable ClockSource into dates and offsets. The source and the
 * steady anchor share one mutex-guarded state, so SetSource changes both together. Steady UTC is
 * the anchor's ticks plus the steady time elapsed since the anchor was taken, which is why later
 * changes of the wall clock do not reach it.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {

namespace {

constexpr std::int64_t kTicksTo1970 = 719'162LL * TimeSpan::TicksPerDay;

class SystemClock final : public ClockSource {
public:
    std::int64_t UtcNowTicks() override {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        // A tick is 100 nanoseconds, so one microsecond is 10 ticks.
        return kTicksTo1970 + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
    }
    std::int64_t OffsetTicksAt(std::int64_t utcTicks) override {
        // time_t covers every date the game meets; clamp the rest to the nearest year it covers.
        std::int64_t seconds = (utcTicks - kTicksTo1970) / TimeSpan::TicksPerSecond;
        constexpr std::int64_t kLimit = 253'402'300'799;  // 9999-12-31
        // The lower limit is 0001-01-01, which lies 719,162 days of 86,400 seconds before 1970.
        if (seconds < -62'135'596'800) seconds = -62'135'596'800;
        if (seconds > kLimit) seconds = kLimit;
        const std::time_t when = static_cast<std::time_t>(seconds);
        std::tm local{};
        if (!localtime_r(&when, &local)) return 0;
        // tm_gmtoff counts seconds east of UTC with daylight saving included: UTC+2 gives 7,200.
        return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
    }
    double SteadySeconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
    std::optional<std::pair<std::int64_t, double>> anchor;  // UTC ticks at a steady reading
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Returns a shared copy, so a caller can go on reading the source after the lock is released, even
// if SetSource replaces it meanwhile.
std::shared_ptr<ClockSource> CurrentSource() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.source;
}

}  // namespace

DateTime Clock::UtcNow() {
    return DateTime(CurrentSource()->UtcNowTicks(), DateTimeKind::Utc);
}

DateTime Clock::Now() {
    auto source = CurrentSource();
    const std::int64_t utc = source->UtcNowTicks();
    return DateTime(utc + source->OffsetTicksAt(utc), DateTimeKind::Local);
}

TimeSpan Clock::UtcOffset() {
    auto source = CurrentSource();
    return TimeSpan(source->OffsetTicksAt(source->UtcNowTicks()));
}

TimeSpan Clock::UtcOffsetAt(DateTime utc) {
    return TimeSpan(CurrentSource()->OffsetTicksAt(utc.Ticks()));
}

TimeSpan Clock::UtcOffsetForLocal(DateTime local) {
    // The offset in force at a wall time is the one at (wall time - offset); two rounds settle it
    // except inside a daylight-saving change, where the earlier offset wins.
    auto source = CurrentSource();
    // The wall time is first looked up as if it were UTC. For 12:00 at UTC+2 the guess is 2 hours,
    // and the second lookup is made at 10:00 UTC.
    const std::int64_t guess = source->OffsetTicksAt(local.Ticks());
    return TimeSpan(source->OffsetTicksAt(local.Ticks() - guess));
}

double Clock::SteadySeconds() {
    return CurrentSource()->SteadySeconds();
}

DateTime Clock::SteadyUtcNow() {
    auto& state = State();
    // The lock is held while the source is read and std::mutex is not recursive, so these source
    // methods must not call back into Clock.
    std::lock_guard lock(state.mutex);
    const double steady = state.source->SteadySeconds();
    if (!state.anchor) state.anchor.emplace(state.source->UtcNowTicks(), steady);
    // An anchor of 12:00:00 taken at steady 100.0 gives 12:00:30.5 at steady 130.5.
    const double elapsed = steady - state.anchor->second;
    return DateTime(state.anchor->first + static_cast<std::int64_t>(elapsed * TimeSpan::TicksPerSecond),
                    DateTimeKind::Utc);
}

void Clock::Anchor(DateTime trustedUtc) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.anchor.emplace(trustedUtc.ToUniversalTime().Ticks(), state.source->SteadySeconds());
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.source = source ? std::move(source) : std::make_shared<SystemClock>();
    // Steady readings of two sources have unrelated starts, so an elapsed time measured across
    // them would mean nothing.
    state.anchor.reset();
}

ClockSource& Clock::Source() {
    // The reference does not keep the source alive; it must not be used after SetSource has
    // dropped the last owner.
    return *CurrentSource();
}

}  // namespace engine
