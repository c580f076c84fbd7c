#pragma once
// A thin sign-in with the other store's account. This platform has no such sign-in, so nothing in the
// game scene carries it; it exists so the account merge it drives is built and tested. A sign-in
// gives an id and a token the stand-in issued for that id; only a proved id may switch the account.

#include <string>
#include <string_view>

#include "engine/core/objects/Component.h"

namespace game {

class AppleSignInManager final : public engine::Component {
public:
    static AppleSignInManager* Instance() { return instance_.get(); }

    // The id of a player who never signed in.
    static constexpr const char* kDefaultId = "0";
    static constexpr const char* kIdKey = "AppleUserId";

    void Awake() override;
    void OnDestroy() override;

    // Signs in as `id` and starts the account merge when the installation has a cloud identity.
    void SignIn(std::string_view id);
    // Whether the current id came with the token the stand-in issued for it.
    bool IsSignInProved() const;
    // The id is a real sign-in's, not the default.
    bool HasSignedIn() const { return appleUserId != kDefaultId; }

    std::string appleUserId = kDefaultId;
    std::string previousAppleId = kDefaultId;
    std::string identityToken;

private:
    static inline engine::Handle<AppleSignInManager> instance_;
};

}  // namespace game
