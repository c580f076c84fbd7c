#pragma once
// The game's door to the social network, as far as start-up reaches it. The first manager to wake
// registers itself and is kept across scene loads; a later one is left alone.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class FacebookManager final : public engine::Component {
public:
    static FacebookManager* Instance() { return instance_.get(); }

    void Awake() override;
    // Starts the social-network service, or tells the running one that the app became active again.
    void InitFacebook();

    // The id of a player who never logged in.
    static constexpr const char* kDefaultId = "1";
    static constexpr const char* kIdKey = "FacebookId";

    // The login's answer (true: a user is logged in now).
    static inline engine::Event<bool> OnLoginResponse;
    // A login's profile data arrived: the cloud sync merges the account (when the installation
    // has a cloud identity).
    static inline engine::Event<> OnFacebookLoggedIn;
    bool IsUserLoggedIn() const { return loggedIn_; }
    // Starts the social login, starting the service first when it is not running yet. The stand-in
    // network logs in as `id` (a fixed test account when none is given) and hands back a token.
    void Login(std::string_view id = "");
    // Whether the current id came with a token the network issued for it: only a proved id may
    // switch the player's account.
    bool IsLoginProved() const;

    // The current login id ("1" while the player never logged in; kept in preferences) and the one
    // before the latest login.
    std::string meId = kDefaultId;
    std::string previousFacebookId = kDefaultId;
    std::string accessToken;
    // Closes the social session (the stand-in network forgets the user at once).
    void Logout();

    bool isInitialized = false;
    int activations = 0;

private:
    bool loggedIn_ = false;
    static inline engine::Handle<FacebookManager> instance_;
};

}  // namespace game
