#pragma once
// A clock a test sets by hand. By default it also runs with the runtime's stepped real time, so
// Advance(120) in an AppFixture test is two minutes on this clock too.
//
//   auto clock = std::make_shared<ManualClock>(DateTime::FromParts(2026, 3, 7, 14, 0).value(),
//                                             TimeSpan::FromHours(1));
//   Clock::SetSource(clock);
//   clock->Advance(TimeSpan::FromMinutes(2));       // time passes
//   clock->ChangeDeviceClock(TimeSpan::FromDays(1)); // the player sets the clock a day ahead

#include <functional>

#include "engine/time/ClockSource.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

class ManualClock : public ClockSource {
public:
    explicit ManualClock(DateTime utc, TimeSpan offset = {}, bool followRuntime = true);

    std::int64_t UtcNowTicks() override;
    std::int64_t OffsetTicksAt(std::int64_t utcTicks) override;
    double SteadySeconds() override;

    void Advance(TimeSpan span);
    void ChangeDeviceClock(TimeSpan by);
    void SetOffset(TimeSpan offset);
    // Offset by UTC instant, for daylight-saving tests.
    void SetOffsetRule(std::function<TimeSpan(DateTime utc)> rule);

private:
    double RuntimeSeconds() const;

    std::int64_t utcTicks_;
    double steady_ = 1000.0;
    TimeSpan offset_;
    std::function<TimeSpan(DateTime)> rule_;
    bool followRuntime_;
    double runtimeBase_ = 0;
};

}  // namespace engine
