#pragma once
// The game's door to the social network, as far as start-up reaches it. The first manager to wake
// registers itself and is kept across scene loads; a later one is left alone.

#include "engine/core/Component.h"

namespace game {

class FacebookManager final : public engine::Component {
public:
    static FacebookManager* Instance() { return instance_.get(); }

    void Awake() override;
    // Starts the social-network service, or tells the running one that the app became active again.
    void InitFacebook();

    bool isInitialized = false;
    int activations = 0;

private:
    static inline engine::Handle<FacebookManager> instance_;
};

}  // namespace game
