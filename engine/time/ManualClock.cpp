/*
 * Keeps a hand-set UTC tick count and a separate steady count in seconds, and adds to both, at
 * read time, the runtime seconds passed since construction. ChangeDeviceClock moves only the UTC
 * count, so steady time still tells how long really passed.
 */
#include "engine/time/ManualClock.h"

#include "engine/core/Runtime.h"

namespace engine {

ManualClock::ManualClock(DateTime utc, TimeSpan offset, bool followRuntime)
    : utcTicks_(utc.Ticks()), offset_(offset), followRuntime_(followRuntime) {
    runtimeBase_ = RuntimeSeconds();
}

double ManualClock::RuntimeSeconds() const {
    return followRuntime_ && Runtime::Exists() ? Runtime::Current().realTime() : 0.0;
}

std::int64_t ManualClock::UtcNowTicks() {
    return utcTicks_ +
           static_cast<std::int64_t>((RuntimeSeconds() - runtimeBase_) * TimeSpan::TicksPerSecond);
}

std::int64_t ManualClock::OffsetTicksAt(std::int64_t utcTicks) {
    // A rule, while set, wins over the fixed offset; SetOffset clears it so that its own value
    // takes effect.
    return rule_ ? rule_(DateTime(utcTicks, DateTimeKind::Utc)).Ticks() : offset_.Ticks();
}

double ManualClock::SteadySeconds() {
    return steady_ + (RuntimeSeconds() - runtimeBase_);
}

void ManualClock::Advance(TimeSpan span) {
    utcTicks_ += span.Ticks();
    steady_ += span.TotalSeconds();
}

void ManualClock::ChangeDeviceClock(TimeSpan by) {
    utcTicks_ += by.Ticks();
}

void ManualClock::SetOffset(TimeSpan offset) {
    offset_ = offset;
    rule_ = nullptr;
}

void ManualClock::SetOffsetRule(std::function<TimeSpan(DateTime utc)> rule) {
    rule_ = std::move(rule);
}

}  // namespace engine
