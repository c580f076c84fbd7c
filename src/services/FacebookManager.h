#pragma once
// The game's door to the social network, as far as start-up reaches it. The first manager to wake
// registers itself and is kept across scene loads; a later one is left alone.

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class FacebookManager final : public engine::Component {
public:
    static FacebookManager* Instance() { return instance_.get(); }

    void Awake() override;
    // Starts the social-network service, or tells the running one that the app became active again.
    void InitFacebook();

    // The login's answer (true: a user is logged in now).
    static inline engine::Event<bool> OnLoginResponse;
    bool IsUserLoggedIn() const { return loggedIn_; }
    // Starts the social login, starting the service first when it is not running yet.
    void Login();
    // Closes the social session (the stand-in network forgets the user at once).
    void Logout();

    bool isInitialized = false;
    int activations = 0;

private:
    bool loggedIn_ = false;
    static inline engine::Handle<FacebookManager> instance_;
};

}  // namespace game
