/*
 * Adds four script steps for driving and checking a match. Each is registered with its usage text,
 * a check of its argument and a function that carries it out. Those functions share one
 * convention: a returned status ends the step, while nullopt means "not yet" and has the runner
 * call again. They keep nothing between calls and read the live stack, board and match result each
 * time.
 */
#include "startup/MatchScriptSteps.h"

#include <optional>
#include <string>
#include <string_view>

#include "board/geometry/BoardQueries.h"
#include "board/scene/Gameplay.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "online/GamePlayContoller.h"

namespace game {

namespace {

// Serves both the argument check and the comparison, with numbers on the same scale as
// GamePlayContoller::lastIMWinner. A tie gives 0, which is still a filled optional, so the check
// accepts it.
std::optional<int> ResultNamed(std::string_view name) {
    if (name == "win") return 1;
    if (name == "loss") return -1;
    if (name == "tie") return 0;
    return std::nullopt;
}

// Only the top screen counts; the wanted screen lying under a popup keeps the step waiting, as
// does a missing stack manager.
std::optional<engine::Status> Await(std::string_view screen) {
    const StackManager* stack = StackManager::Instance();
    if (stack && stack->PeekScreenName() == screen) return engine::Status::Ok();
    return std::nullopt;
}

// One corridor a call: the token follows it by itself, so the next call waits until it rests.
std::optional<engine::Status> PlaySolution(std::string_view /*argument*/) {
    Gameplay* board = Gameplay::Instance();
    // No board yet is a reason to wait, not a failure, so the step may stand in a script before
    // the board opens.
    if (board == nullptr) return std::nullopt;
    // The end of the attempt is tested ahead of the input conditions below. In the other order, a
    // finished board that no longer takes input would keep the step waiting.
    if (board->outcome.CurruntLevelStatus == LevelStatus::Completed || board->outcome.isLevelCompleted)
        return engine::Status::Ok();
    if (board->outcome.CurruntLevelStatus == LevelStatus::Failed)
        return engine::Fail("the attempt failed on the way to the end");
    // All three must hold before a move: the level is loaded, the board takes touches and input is
    // allowed at large.
    if (!board->levelloaded || !board->move.isTouchBoard || !InputController::canInput()) return std::nullopt;
    const std::vector<Cell*> path = board->GetPlayerRemainingPath();
    const Cell* here = board->board.Find(board->board.currentSelectedPos);
    if (here == nullptr || path.empty()) return std::nullopt;
    // The path may or may not begin with the token's own cell. With the token on A, both A, B, C
    // and B, C give B as the next cell; A alone gives none, and the step waits.
    const Cell* next = path.front() == here ? (path.size() > 1 ? path[1] : nullptr) : path.front();
    if (next == nullptr) return std::nullopt;
    // The counter is the only sign of whether the move was accepted. If it has not changed, the
    // refusal is logged and the next call tries again.
    const int before = board->move.MovesCounter;
    board->OnEndDragCoroutine(engine::Vector3::zero(), GetDirectionOfNextCell(*here, *next));
    if (board->move.MovesCounter == before) engine::Log::Info("script play-solution: a move was refused");
    // Even the last move ends here; a later call sees the completed level and finishes the step.
    return std::nullopt;
}

// Never waits, so a script must reach the end of the match first. With "loss" wanted and 1 stored,
// it fails with "the match ended 1, not loss".
std::optional<engine::Status> ExpectResult(std::string_view argument) {
    // Dereferenced without a test because the check registered with this step lets through only
    // the three known names.
    const int wanted = *ResultNamed(argument);
    if (GamePlayContoller::lastIMWinner == wanted) return engine::Status::Ok();
    return engine::Fail("the match ended " + std::to_string(GamePlayContoller::lastIMWinner) + ", not " +
                        std::string(argument));
}

std::optional<engine::Status> AwaitOverlay(std::string_view state) {
    const Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return std::nullopt;
    // Compares two truths: for "hidden" the right side is false, so the step ends once
    // isShowLoading is false too. Any other word would also read as hidden, which is why the
    // registered check admits only the two.
    if (board->isShowLoading == (state == "shown")) return engine::Status::Ok();
    return std::nullopt;
}

}  // namespace

// In each entry the lambda judges the argument and the function after it does the work, so the
// functions above can count on a well-formed argument.
void MatchScriptSteps::Register() {
    engine::ScriptRunner::AddStep("await-overlay",
                                  {"await-overlay shown|hidden",
                                   [](std::string_view argument) -> engine::Status {
                                       if (argument == "shown" || argument == "hidden") return engine::Status::Ok();
                                       return engine::Fail("await-overlay needs shown or hidden, not \"" +
                                                           std::string(argument) + "\"");
                                   },
                                   AwaitOverlay});
    engine::ScriptRunner::AddStep(
        "await",
        {"await SCREEN",
         [](std::string_view argument) -> engine::Status {
             if (!argument.empty() && argument.find(' ') == std::string_view::npos)
                 return engine::Status::Ok();
             return engine::Fail("await needs one screen name, not \"" + std::string(argument) + "\"");
         },
         Await});
    engine::ScriptRunner::AddStep("play-solution",
                                  {"play-solution",
                                   [](std::string_view argument) -> engine::Status {
                                       if (argument.empty()) return engine::Status::Ok();
                                       return engine::Fail("play-solution takes nothing after it");
                                   },
                                   PlaySolution});
    engine::ScriptRunner::AddStep("expect-result",
                                  {"expect-result win|loss|tie",
                                   [](std::string_view argument) -> engine::Status {
                                       if (ResultNamed(argument)) return engine::Status::Ok();
                                       return engine::Fail("expect-result needs win, loss or tie, not \"" +
                                                           std::string(argument) + "\"");
                                   },
                                   ExpectResult});
}

}  // namespace game
