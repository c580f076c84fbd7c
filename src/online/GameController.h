#pragma once
// The online match's message controller, as far as the menu reaches it before matchmaking starts.

#include "engine/core/Component.h"

namespace game {

class GameController final : public engine::Component {
public:
    // Set when it wakes; null outside an online session.
    static GameController* Instance() { return instance_.get(); }

    bool doRematch = false;  // a rematch is asked for; a fresh matchmaking clears it

    void Awake() override { instance_ = this; }

private:
    static inline engine::Handle<GameController> instance_;
};

}  // namespace game
