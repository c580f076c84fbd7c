/*
 * Adds the script step that waits until the game has opened an app store link holding a given
 * text; one function checks the argument when the step is read, the other searches the links
 * recorded so far and returns no status while none matches.
 */
#include "startup/StoreScriptSteps.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/app/ScriptRunner.h"
#include "engine/services/AppStoreStandIn.h"

namespace game {

void StoreScriptSteps::Register() {
    engine::ScriptRunner::AddStep(
        "expect-store-link", {"expect-store-link TEXT",
                              [](std::string_view argument) -> engine::Status {
                                  // An empty text is found in every string, so the step would pass
                                  // on whichever link was opened first.
                                  if (!argument.empty()) return engine::Status::Ok();
                                  return engine::Fail("expect-store-link needs the text the link holds");
                              },
                              [](std::string_view argument) -> std::optional<engine::Status> {
                                  for (const std::string& link : engine::AppStoreStandIn::OpenedStoreLinks())
                                      if (link.find(argument) != std::string::npos)
                                          return engine::Status::Ok();
                                  // A tap's store page opens a moment later: asked again until the step's
                                  // patience ends.
                                  return std::nullopt;
                              }});
}

}  // namespace game
