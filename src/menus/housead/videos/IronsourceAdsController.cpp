/*
 * Turns the event names reported by a web page into a status and two flags, one for a video being
 * ready and one for a video having been completed. A single table maps names to statuses in both
 * directions, and ShowAds only logs the ready flag.
 */
#include "menus/housead/videos/IronsourceAdsController.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace game {

namespace {

constexpr std::array<std::pair<IronRVStatus, const char*>, 8> kNames{{
    {IronRVStatus::NONE, "NONE"},
    {IronRVStatus::INIT_ERROR, "INIT_ERROR"},
    {IronRVStatus::READY, "READY"},
    {IronRVStatus::OPEN, "OPEN"},
    {IronRVStatus::CLOSE, "CLOSE"},
    {IronRVStatus::COMPLETION, "COMPLETION"},
    {IronRVStatus::NO_CAMPAIGNS, "NO_CAMPAIGNS"},
    {IronRVStatus::AD_BLOCK, "AD_BLOCK"},
}};

}  // namespace

// The match is exact and case-sensitive; an unknown or empty name gives NONE.
IronRVStatus IronsourceAdsController::StatusNamed(std::string_view eventName) {
    for (const auto& [status, name] : kNames)
        if (eventName == name) return status;
    return IronRVStatus::NONE;
}

const char* IronsourceAdsController::NameOf(IronRVStatus status) {
    for (const auto& [candidate, name] : kNames)
        if (candidate == status) return name;
    return "NONE";
}

void IronsourceAdsController::Awake() {
    Singleton::Awake();
    htmlFileURL = "ms-appx-web:///Assets/index.html";
}

void IronsourceAdsController::WebViewScriptNotify(std::string_view eventName) {
    lastStatus = StatusNamed(eventName);
    // Completion uses up the ready video, so another READY is needed before isAdsReady is true
    // again. Other events, unknown names included, change only lastStatus.
    if (lastStatus == IronRVStatus::COMPLETION) {
        isAdsReady = false;
        isVideoCompleted = true;
    } else if (lastStatus == IronRVStatus::READY) {
        isAdsReady = true;
    }
    engine::Log::Error(std::string("Notify : ") + NameOf(lastStatus));
}

void IronsourceAdsController::ShowAds() {
    engine::Log::Info(std::string("ShowAds : ") + (isAdsReady ? "True" : "False"));
}

}  // namespace game
