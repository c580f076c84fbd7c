#pragma once
// Where the clock's readings come from: the machine, or a test's hand.

#include <cstdint>

namespace engine {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Now as UTC ticks since 0001-01-01 (the device's wall clock: the player may set it).
    virtual std::int64_t UtcNowTicks() = 0;
    // The local time zone's offset from UTC, in ticks, at the given UTC instant.
    virtual std::int64_t OffsetTicksAt(std::int64_t utcTicks) = 0;
    // Seconds from an arbitrary start that only ever run forward at the real pace.
    virtual double SteadySeconds() = 0;
};

}  // namespace engine
