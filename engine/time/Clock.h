#pragma once
// The one door to wall-clock time: now, in UTC and local, the time-zone offset, and a "steady" UTC
// that manual changes of the device clock do not move. Everything reads through a ClockSource, so
// tests install a ManualClock and set the time; nothing else calls the system clock directly.

#include <memory>

#include "engine/time/ClockSource.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();  // local
    static TimeSpan UtcOffset();
    static TimeSpan UtcOffsetAt(DateTime utc);
    // Offset for a local wall time (the one in force at that local time).
    static TimeSpan UtcOffsetForLocal(DateTime local);
    static double SteadySeconds();

    // UTC that follows the steady clock from an anchor: the wall clock at first use, or a trusted
    // time (a server's) given with Anchor. Setting the device clock by hand does not move it.
    static DateTime SteadyUtcNow();
    static void Anchor(DateTime trustedUtc);

    // Installs a source (tests); nullptr restores the machine's. Also drops the steady anchor.
    static void SetSource(std::shared_ptr<ClockSource> source);
    static ClockSource& Source();
};

}  // namespace engine
