/*
 * Formats the profile's stamps from two clocks, local time and steady UTC, so their dates can
 * differ around midnight.
 */
#include "profile/ProfileClock.h"

#include <cstdio>

#include "engine/device/Device.h"
#include "engine/time/Clock.h"

namespace game {

std::string ProfileClock::LocalNowText() {
    return engine::Clock::Now().ToGeneralString();
}

std::string ProfileClock::ServerDateText() {
    const engine::DateTime now = engine::Clock::SteadyUtcNow();
    char text[48];
    // Zero padding gives "2026-03-07", so dates compare correctly as plain text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.Year(), now.Month(), now.Day());
    return text;
}

std::string ProfileClock::AppVersion() {
    return engine::Device::Version();
}

std::string ProfileClock::PackageId() {
    return engine::Device::PackageId();
}

}  // namespace game
