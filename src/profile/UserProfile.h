#pragma once
// The profile facade every subsystem reaches through Instance(): current mode and game type, the level
// being played, coins and hint powers, and the common loading overlay.

#include "engine/core/Component.h"
#include "profile/ProfileEnums.h"

namespace game {

class UserProfile final : public engine::Component {
public:
    // Set when the facade wakes; null before that.
    static UserProfile* Instance() { return instance_.get(); }

    GameModes gameMode = GameModes::ClassicMode;
    GameType gameType = GameType::NormalMode;

    void Awake() override { instance_ = this; }

private:
    static inline engine::Handle<UserProfile> instance_;
};

}  // namespace game
