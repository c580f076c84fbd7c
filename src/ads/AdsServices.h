#pragma once
// What the ad controllers need of the subsystems above them: analytics events and crash-report lines,
// the player's counters, the consent choice and configured values. The start-up wiring fills these in;
// an empty one is skipped, so the controllers also run alone in tests.

#include <functional>
#include <optional>
#include <string_view>

#include "ads/AdPlacement.h"

namespace game {

struct AdsServices {
    std::function<void(std::string_view name)> LogFirebaseEvent;
    std::function<void(std::string_view line)> LogCrashlyticsLogs;
    std::function<void(std::string_view key, std::string_view value)> LogCrashlyticsCustomKeys;
    // kind: "video", "inter" or "banner".
    std::function<void(std::string_view kind, std::string_view domain, int code, std::string_view msg)>
        LogAdsFailInfo;
    std::function<void(AdPlacement placement)> UpdateTotalAdsSeen;
    std::function<void()> UpdateTotalAdBannerClicked;
    // The consent record's personalised-ads choice; none before consent was recorded.
    std::function<std::optional<bool>()> AdsPersonalized;
    // The device is one of our test devices.
    std::function<bool()> IsLocalTestUser;
    std::function<int()> VideoAdsExpireTime;
    std::function<int()> VideoAdsLoadingTime;
    // The banner's judge reads the board's state: whether a help runs, the level and the board design.
    std::function<bool()> BoardHelpCondition;
    std::function<bool()> BoardIsCircle;
    std::function<int()> LastUnlockedClassicLevel;

    static AdsServices& Get() {
        static AdsServices services;
        return services;
    }

    static void Event(std::string_view name) {
        if (Get().LogFirebaseEvent) Get().LogFirebaseEvent(name);
    }
    static void CrashLine(std::string_view line) {
        if (Get().LogCrashlyticsLogs) Get().LogCrashlyticsLogs(line);
    }
    static void CrashKey(std::string_view key, std::string_view value) {
        if (Get().LogCrashlyticsCustomKeys) Get().LogCrashlyticsCustomKeys(key, value);
    }
};

}  // namespace game
