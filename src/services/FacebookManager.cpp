#include "services/FacebookManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

// The stand-in network's own record of the tokens it issued, one per account.
std::map<std::string, std::string>& IssuedTokens() {
    static std::map<std::string, std::string> tokens;
    return tokens;
}

}  // namespace

void FacebookManager::Awake() {
    if (instance_) return;
    instance_ = this;
    if (!gameObject().parent()) engine::DontDestroyOnLoad(gameObject());
    meId = engine::Prefs::GetString(kIdKey, kDefaultId);
    previousFacebookId = meId;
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

void FacebookManager::Login(std::string_view id) {
    if (!isInitialized) InitFacebook();
    // Our stand-in network accepts every login at once; the answer still goes through the event so
    // callers are written for a real round trip.
    const std::string account = id.empty() ? std::string("1000000000000001") : std::string(id);
    std::string& token = IssuedTokens()[account];
    if (token.empty()) token = "token-" + std::to_string(IssuedTokens().size()) + "-" + account;
    loggedIn_ = true;
    previousFacebookId = meId;
    meId = account;
    accessToken = token;
    engine::Prefs::SetString(kIdKey, meId);
    engine::Log::Info("social network: logged in");
    OnLoginResponse.Invoke(true);
    OnFacebookLoggedIn.Invoke();
}

bool FacebookManager::IsLoginProved() const {
    const auto issued = IssuedTokens().find(meId);
    return loggedIn_ && !accessToken.empty() && issued != IssuedTokens().end() &&
           issued->second == accessToken;
}

void FacebookManager::Logout() {
    if (!loggedIn_) return;
    loggedIn_ = false;
    engine::Log::Info("social network: logged out");
}

}  // namespace game
