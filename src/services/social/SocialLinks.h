#pragma once
// What the social manager, its popups and the share sheet ask of the layers above the services: the
// profile's network check and name, the main menu's start-up chain, the settings popup's sign-in kind,
// the login reward and the share pictures. The start-up wiring fills these in; a call that is not filled
// in does what a bare scene would (online, nothing to tell, the built-in reward).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

struct SocialLinks {
    static inline std::function<bool()> IsInternetAvailable;
    // The profile's user name (an empty name is ignored there).
    static inline std::function<void(std::string_view)> SetUserName;
    // The player's social picture arrived: shown unless the player picked a picture of their own.
    static inline std::function<void()> OwnPhotoArrived;
    // The login reward in coins: the remote value, 100 without the remote configuration.
    static inline std::function<int()> LoginReward;
    static inline std::function<void()> CheckForOtherPopups;
    // The settings popup is open and its sign-in is the platform's own rather than the social network.
    static inline std::function<bool()> IsAppleSignIn;
    // A reward popup went away: the sync's progress popup opens while the sync still runs.
    static inline std::function<void()> CallingFacebookCoinCollectPopup;
    // The share pictures the game keeps (none when it keeps none) and the packaged default one.
    static inline std::function<std::vector<std::shared_ptr<engine::Sprite>>*()> ShareBannerImages;

    static bool Online() { return !IsInternetAvailable || IsInternetAvailable(); }
    static int Reward() { return LoginReward ? LoginReward() : 100; }
};

}  // namespace game
