#include "online/GameController.h"

#include "board/scene/Gameplay.h"

#include "engine/core/Log.h"
#include "online/MatchLoopback.h"

namespace game {

void GameController::SendChatMessage(std::string_view txtMessage) {
    sent_.emplace_back(txtMessage);
    engine::Log::Info("chat message sent: " + std::string(txtMessage));
}

void GameController::SendQoxInfo(std::string_view text) {
    moves_.emplace_back(text);
    engine::Log::Info("move sent: " + std::string(text));
    if (loopback_ != nullptr) loopback_->Send(loopbackSeat_, text);
}

void GameController::SendGameCompleteInfo(int value) {
    sentComplete_.push_back(value);
    engine::Log::Info("game complete info sent: " + std::to_string(value));
}

engine::Routine GameController::onQoxInfoManaged() {
    while (!queuedMoves_.empty()) {
        Gameplay* board = Gameplay::Instance();
        if (!board) co_return;
        if (board->opponent.opponentMoveing) {
            co_await engine::NextFrame{};
            continue;
        }
        const std::string move = queuedMoves_.front();
        queuedMoves_.erase(queuedMoves_.begin());
        board->MoveOpponentIndicator(move, false, false);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
