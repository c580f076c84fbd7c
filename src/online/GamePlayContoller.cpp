#include "online/GamePlayContoller.h"

#include "board/scene/Gameplay.h"
#include "online/GameController.h"

namespace game {

void GamePlayContoller::Awake() {
    if (!instance_) instance_ = this;
}

void GamePlayContoller::OnEnable() {
    received_ =
        GameController::OnOtherPlayerCompletedPieceReceived.Subscribe([this](const std::string& moveString) {
            GameController_OnOtherPlayerCompletedPieceReceived(moveString);
        });
}

void GamePlayContoller::OnDisable() {
    received_.Reset();
}

void GamePlayContoller::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

void GamePlayContoller::GameController_OnOtherPlayerCompletedPieceReceived(const std::string& moveString) {
    Gameplay* board = Gameplay::Instance();
    if (!board) return;
    // Behind the connection overlay the board is not played; the move waits until it is lifted.
    if (board->isShowLoading) {
        GameController::QueueQoxInfo(moveString);
        return;
    }
    board->MoveOpponentIndicator(moveString, false, false);
}

void GamePlayContoller::OnBothSidesReady() {
    if (Gameplay* board = Gameplay::Instance()) board->opponent.MarkReady();
}

}  // namespace game
