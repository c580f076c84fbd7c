#include "profile/ProfileClock.h"

#include <cstdio>

#ifndef CORRIDORS_APP_VERSION
#error "CORRIDORS_APP_VERSION must come from the build (src/CMakeLists.txt)"
#endif

namespace game {

std::string ProfileClock::FormatGeneral(const std::tm& local) {
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[96];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::string ProfileClock::LocalNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatGeneral(local);
}

std::string ProfileClock::ServerDateText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

std::string ProfileClock::AppVersion() {
    return CORRIDORS_APP_VERSION;
}

std::string ProfileClock::PackageId() {
    return "com.corridors.maze";
}

}  // namespace game
