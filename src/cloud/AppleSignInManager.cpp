/*
 * Keeps the signed-in account id in the preferences and issues one token per account, held in
 * memory for the run. SignIn stores id and token together, and IsSignInProved later compares them
 * with the issued record.
 */
#include "cloud/AppleSignInManager.h"

#include <map>

#include "cloud/AWSManager.h"
#include "cloud/DataBaseManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

// The stand-in's own record of the tokens it issued, one per account.
std::map<std::string, std::string>& IssuedTokens() {
    static std::map<std::string, std::string> tokens;
    return tokens;
}

}  // namespace

void AppleSignInManager::Awake() {
    if (instance_) return;
    instance_ = this;
    // Only the id is restored, not a token, so a restored id is unproved until SignIn runs again.
    appleUserId = engine::Prefs::GetString(kIdKey, kDefaultId);
    previousAppleId = appleUserId;
}

void AppleSignInManager::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void AppleSignInManager::SignIn(std::string_view id) {
    if (id.empty() || id == kDefaultId) return;
    const std::string account(id);
    std::string& token = IssuedTokens()[account];
    // The lookup above has already added the entry, so the count includes it: a first account "a"
    // gets "apple-1-a". Signing in again reuses the token.
    if (token.empty()) token = "apple-" + std::to_string(IssuedTokens().size()) + "-" + account;
    previousAppleId = appleUserId;
    appleUserId = account;
    identityToken = token;
    engine::Prefs::SetString(kIdKey, appleUserId);
    engine::Log::Info("store sign-in: signed in");
    if (!AWSManager::UniqueId().empty() && DataBaseManager::Exists()) DataBaseManager::Instance().AppleSync();
}

bool AppleSignInManager::IsSignInProved() const {
    const auto issued = IssuedTokens().find(appleUserId);
    return !identityToken.empty() && issued != IssuedTokens().end() && issued->second == identityToken;
}

}  // namespace game
