#include "startup/EditorScriptSteps.h"

#include <optional>
#include <string>

#include "editor/MazeGenerator.h"
#include "engine/app/ScriptRunner.h"

namespace game {

namespace {

std::optional<LevelStatus> OutcomeNamed(std::string_view name) {
    if (name == "Completed") return LevelStatus::Completed;
    if (name == "Failed") return LevelStatus::Failed;
    return std::nullopt;
}

std::optional<engine::Status> ExpectTestRun(std::string_view argument) {
    const MazeGenerator* editor = MazeGenerator::Instance();
    if (editor == nullptr) return engine::Fail("the editor is not open");
    // Still running, or never started: the outcome is not in yet.
    if (editor->lastTestOutcome == LevelStatus::NotDefined || editor->isPlaying) return std::nullopt;
    if (editor->lastTestOutcome == *OutcomeNamed(argument)) return engine::Status::Ok();
    return engine::Fail(
        "the test run ended " +
        std::string(editor->lastTestOutcome == LevelStatus::Completed ? "Completed" : "Failed") + ", not " +
        std::string(argument));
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
}

}  // namespace game
