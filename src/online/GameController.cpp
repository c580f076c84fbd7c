#include "online/GameController.h"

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

}  // namespace game
