#include "startup/ScriptSteps.h"

#include <optional>

#include "board/scene/Gameplay.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "frame/stack/InputController.h"

namespace game {

namespace {

std::optional<Direction> DirectionNamed(std::string_view name) {
    for (Side s : kAllSides) {
        if (name == SideName(s)) return DirectionOfSide(s);
    }
    return std::nullopt;
}

std::optional<LevelStatus> StatusNamed(std::string_view name) {
    if (name == "NotDefined") return LevelStatus::NotDefined;
    if (name == "Completed") return LevelStatus::Completed;
    if (name == "Failed") return LevelStatus::Failed;
    return std::nullopt;
}

const char* StatusName(LevelStatus s) {
    switch (s) {
        case LevelStatus::Completed:
            return "Completed";
        case LevelStatus::Failed:
            return "Failed";
        case LevelStatus::NotDefined:
            break;
    }
    return "NotDefined";
}

bool LevelEnded(const Gameplay& g) {
    return g.CurruntLevelStatus != LevelStatus::NotDefined || g.isLevelCompleted;
}

std::optional<engine::Status> Move(std::string_view argument) {
    Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return std::nullopt;
    if (LevelEnded(*board)) return engine::Fail("the attempt is over; the board takes no move");
    if (!board->levelloaded || !board->isTouchBoard || !InputController::canInput()) return std::nullopt;
    const int before = board->MovesCounter;
    board->OnEndDragCoroutine(engine::Vector3::zero(), *DirectionNamed(argument));
    if (board->MovesCounter == before) engine::Log::Info("script move " + std::string(argument) + " refused");
    return engine::Status::Ok();
}

std::optional<engine::Status> ExpectStatus(std::string_view argument) {
    const Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return engine::Fail("no board is open");
    if (!board->isTouchBoard && !LevelEnded(*board)) return std::nullopt;  // the token is walking
    if (board->CurruntLevelStatus == *StatusNamed(argument)) return engine::Status::Ok();
    return engine::Fail("expected the attempt " + std::string(argument) + ", found " +
                        StatusName(board->CurruntLevelStatus));
}

}  // namespace

void ScriptSteps::Register() {
    engine::ScriptRunner::AddStep(
        "move", {"move DIR",
                 [](std::string_view argument) -> engine::Status {
                     if (DirectionNamed(argument)) return engine::Status::Ok();
                     return engine::Fail("move needs a side: L, R, U, D, UR, RD, DL or LU, not \"" +
                                         std::string(argument) + "\"");
                 },
                 Move});
    engine::ScriptRunner::AddStep(
        "expect-status",
        {"expect-status NAME",
         [](std::string_view argument) -> engine::Status {
             if (StatusNamed(argument)) return engine::Status::Ok();
             return engine::Fail("expect-status needs NotDefined, Completed or Failed, not \"" +
                                 std::string(argument) + "\"");
         },
         ExpectStatus});
}

std::string ScriptSteps::Help() {
    return "  keys on the board, by the screen in either orientation: arrows or keypad 8 6 2 4 for up, right,\n"
           "    down, left; Q E A D or keypad 7 9 1 3 for up-left, up-right, down-left, down-right; each takes\n"
           "    the open side whose cell lies nearest that way\n"
           "  script steps of the game, besides the engine's (wait, tap, swipe, key, shot, expect, text, dump,\n"
           "    quit):\n"
           "    move DIR            the arrow pad's press once the board takes input (L, R, U, D, UR, RD,\n"
           "                        DL, LU); a refused move is logged and the script goes on\n"
           "    expect-status NAME  once the token rests: NotDefined, Completed or Failed\n";
}

}  // namespace game
