#include "menus/housead/HouseAdScriptSteps.h"

#include <algorithm>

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

std::optional<engine::Status> ExpectStoreLink(std::string_view argument) {
    const std::vector<std::string> opened = engine::AppStoreStandIn::OpenedStoreLinks();
    if (std::find(opened.begin(), opened.end(), argument) != opened.end()) return engine::Status::Ok();
    std::string seen;
    for (const std::string& link : opened) seen += (seen.empty() ? "" : ", ") + link;
    return engine::Fail("the store was not asked for " + std::string(argument) +
                        (seen.empty() ? " (no link at all)" : "; it opened " + seen));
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
        "expect-store-link", {"expect-store-link LINK",
                              [](std::string_view argument) -> engine::Status {
                                  if (!argument.empty() && argument.find(' ') == std::string_view::npos)
                                      return engine::Status::Ok();
                                  return engine::Fail("expect-store-link needs one link");
                              },
                              ExpectStoreLink});
}

std::string HouseAdScriptSteps::Help() {
    return "    expect-house-ads available|kids|none  waits until the house-ad images are all cached, only\n"
           "                        the kids icons are, or nothing is showable\n"
           "    expect-store-link LINK  the store has been asked to open exactly that link\n";
}

}  // namespace game
