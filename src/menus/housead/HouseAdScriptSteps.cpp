#include "menus/housead/HouseAdScriptSteps.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/app/ScriptRunner.h"
#include "engine/services/AppStoreStandIn.h"
#include "menus/housead/SpotAdController.h"

namespace game {

namespace {

std::string StateOf(const SpotAdController* ads) {
    if (!ads) return "none (no controller)";
    if (ads->IsSpotAdAvailable) return "available";
    if (ads->IsKidsIconDownloaded) return "kids";
    return "none";
}

std::optional<engine::Status> ExpectHouseAds(std::string_view argument) {
    // Downloads take their paced seconds: asked again each frame until the state is reached.
    if (StateOf(SpotAdController::instance()) == argument) return engine::Status::Ok();
    return std::nullopt;
}

// A whole link names exactly the page; a part of one (a package id) is enough where the rest does not
// matter. A tap's store page opens a moment later, so the store is asked again until the step's
// patience ends.
std::optional<engine::Status> ExpectStoreLink(std::string_view argument) {
    for (const std::string& link : engine::AppStoreStandIn::OpenedStoreLinks())
        if (link.find(argument) != std::string::npos) return engine::Status::Ok();
    return std::nullopt;
}

}  // namespace

void HouseAdScriptSteps::Register() {
    engine::ScriptRunner::AddStep(
        "expect-house-ads",
        {"expect-house-ads available|kids|none",
         [](std::string_view argument) -> engine::Status {
             if (argument == "available" || argument == "kids" || argument == "none")
                 return engine::Status::Ok();
             return engine::Fail("expect-house-ads needs available, kids or none, not \"" + std::string(argument) +
                                 "\"");
         },
         ExpectHouseAds});
    engine::ScriptRunner::AddStep(
        "expect-store-link", {"expect-store-link TEXT",
                              [](std::string_view argument) -> engine::Status {
                                  if (!argument.empty() && argument.find(' ') == std::string_view::npos)
                                      return engine::Status::Ok();
                                  return engine::Fail("expect-store-link needs one link, or the part of one it must hold");
                              },
                              ExpectStoreLink});
}

std::string HouseAdScriptSteps::Help() {
    return "    expect-house-ads available|kids|none  waits until the house-ad images are all cached, only\n"
           "                        the kids icons are, or nothing is showable\n"
           "    expect-store-link TEXT  the store has been asked to open a link holding TEXT\n";
}

}  // namespace game
