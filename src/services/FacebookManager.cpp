#include "services/FacebookManager.h"

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"

namespace game {

void FacebookManager::Awake() {
    if (instance_) return;
    instance_ = this;
    if (!gameObject().parent()) engine::DontDestroyOnLoad(gameObject());
}

void FacebookManager::InitFacebook() {
    if (!isInitialized) {
        isInitialized = true;
        engine::Log::Info("social network: started");
        return;
    }
    ++activations;
    engine::Log::Info("social network: app activated");
}

void FacebookManager::Login() {
    if (!isInitialized) InitFacebook();
    // Our stand-in network accepts every login at once; the answer still goes through the event so
    // callers are written for a real round trip.
    loggedIn_ = true;
    engine::Log::Info("social network: logged in");
    OnLoginResponse.Invoke(true);
}

void FacebookManager::Logout() {
    if (!loggedIn_) return;
    loggedIn_ = false;
    engine::Log::Info("social network: logged out");
}

}  // namespace game
