#pragma once
// The in-match controller, as far as the board's moves go: every move text received from the other
// player reaches the board's opponent token, and the board is told when both sides are ready.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class GamePlayContoller final : public engine::Component {
public:
    static GamePlayContoller* Instance() { return instance_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GameController_OnOtherPlayerCompletedPieceReceived(const std::string& moveString);

private:
    static inline engine::Handle<GamePlayContoller> instance_;
    engine::Subscription received_;
};

}  // namespace game
