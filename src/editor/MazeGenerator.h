#pragma once
// The level editor's board, as far as the token's trigger reaches it: the outcome of a test run.

#include "board/model/LevelStatus.h"
#include "engine/core/objects/Component.h"

namespace game {

class MazeGenerator final : public engine::Component {
public:
    // The editor of the scene; null outside the creator build's editor scene.
    static MazeGenerator* Instance() { return instance_.get(); }

    LevelStatus CurruntLevelStatus = LevelStatus::NotDefined;
    int reloads = 0;

    void Awake() override {
        if (!instance_) instance_ = this;
    }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.Reset();
    }

    // The first outcome of a test run counts; the editor then reloads its level.
    void OnLevelStatusChange(LevelStatus ls) {
        if (CurruntLevelStatus != LevelStatus::NotDefined) return;
        CurruntLevelStatus = ls;
        ++reloads;
    }

private:
    static inline engine::Handle<MazeGenerator> instance_;
};

}  // namespace game
