#pragma once
// What a tap on a house-ad picture outside the more-games screens does: input shuts for half a second,
// the tap sounds, and 0.3 s later the store confirmation for that app opens (or the notice that the
// network is missing). The confirmation belongs to the house-ad screens, which open it as their own
// strips do.

#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class SpotAdRedirect {
public:
    static constexpr const char* kRedirectPopup = "RedirectHouseAdPopup";
    static constexpr const char* kWarningScreen = "RedirectionWarningScreen";

    // False when the tap was ignored because input is shut.
    static bool Tap(engine::Component& owner, std::string_view gameId, std::string_view screen);
};

}  // namespace game
