#pragma once
// The computer opponent of the online mode, as far as the board calls it.

#include "engine/core/Component.h"

namespace game {

class AIManager final : public engine::Component {
public:
    // The manager of the match; null outside a match against the computer.
    static AIManager* Instance() { return instance_.get(); }

    int AI_IQ = 80;
    int movesAsked = 0;
    bool lastMoveFailed = false;

    void Awake() override {
        if (!instance_) instance_ = this;
    }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.Reset();
    }

    // Schedules the computer's next move; the moves themselves come with the online mode.
    void MakeMoveInAI(bool lastMoveFail) {
        ++movesAsked;
        lastMoveFailed = lastMoveFail;
    }

private:
    static inline engine::Handle<AIManager> instance_;
};

}  // namespace game
