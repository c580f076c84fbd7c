/*
 * Adds two script steps that check results in the level editor. Each step is registered with a
 * usage text, a check of its argument and a function that does the work. That function returns no
 * value while the result is still open, which keeps the step waiting, and a status once it has
 * passed or failed. Both steps only read the editor's state and change nothing.
 */
#include "startup/EditorScriptSteps.h"

#include <optional>
#include <string>

#include "editor/MazeGenerator.h"
#include "editor/sound/AudioReplaceManager.h"
#include "engine/app/ScriptRunner.h"

namespace game {

namespace {

// Names are case-sensitive: "completed" gives no outcome. Both the argument check and the step
// itself use this function, so the accepted names stay the same in both.
std::optional<LevelStatus> OutcomeNamed(std::string_view name) {
    if (name == "Completed") return LevelStatus::Completed;
    if (name == "Failed") return LevelStatus::Failed;
    return std::nullopt;
}

std::optional<engine::Status> ExpectTestRun(std::string_view argument) {
    const MazeGenerator* editor = MazeGenerator::Instance();
    // A closed editor fails at once, while a missing sound tool in the next step is waited for.
    if (editor == nullptr) return engine::Fail("the editor is not open");
    // Still running, or never started: the outcome is not in yet.
    if (editor->lastTestOutcome == LevelStatus::NotDefined || editor->isPlaying) return std::nullopt;
    // OutcomeNamed is dereferenced without a test because the argument check registered below
    // accepts only names it knows.
    if (editor->lastTestOutcome == *OutcomeNamed(argument)) return engine::Status::Ok();
    return engine::Fail(
        "the test run ended " +
        std::string(editor->lastTestOutcome == LevelStatus::Completed ? "Completed" : "Failed") + ", not " +
        std::string(argument));
}

// Waits until the sound tool has a replacement registered under the clip's name.
std::optional<engine::Status> ExpectReplaced(std::string_view argument) {
    if (!AudioReplaceManager::Exists()) return std::nullopt;
    const AudioReplaceManager& tool = AudioReplaceManager::Instance();
    // The replacement is looked up before asking whether the tool is busy. A clip that is already
    // registered passes even while another is being replaced; a missing one fails only once the
    // tool is idle.
    if (tool.dict_downloadedFiles.contains(argument)) return engine::Status::Ok();
    if (tool.IsReplacing()) return std::nullopt;
    return engine::Fail("the sound tool replaced no clip " + std::string(argument) +
                        "; it shows: " + tool.statusText);
}

}  // namespace

void EditorScriptSteps::Register() {
    engine::ScriptRunner::AddStep(
        "expect-test-run", {"expect-test-run Completed|Failed",
                            [](std::string_view argument) -> engine::Status {
                                if (OutcomeNamed(argument)) return engine::Status::Ok();
                                return engine::Fail("expect-test-run needs Completed or Failed, not \"" +
                                                    std::string(argument) + "\"");
                            },
                            ExpectTestRun});
    engine::ScriptRunner::AddStep("expect-replaced",
                                  {"expect-replaced CLIP",
                                   [](std::string_view argument) -> engine::Status {
                                       // A space would mean more than one name, so "click tap" is
                                       // refused and "click" is accepted.
                                       if (!argument.empty() && argument.find(' ') == std::string_view::npos)
                                           return engine::Status::Ok();
                                       return engine::Fail("expect-replaced needs one clip name");
                                   },
                                   ExpectReplaced});
}

}  // namespace game
