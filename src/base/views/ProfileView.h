#pragma once
// What the frame asks of the player's profile: the main canvas, whether a native popup is open and the
// mode being played. The profile sits above the frame, so the start-up wiring supplies the lookup; until
// it does, and before the profile wakes, there is no profile.

#include <functional>
#include <utility>

#include "base/ProfileEnums.h"

namespace engine {
class GameObject;
}

namespace game {

class ProfileView {
public:
    using Lookup = std::function<const ProfileView*()>;

    virtual ~ProfileView() = default;

    virtual engine::GameObject* MainCanvas() const = 0;
    virtual bool isNativePopupOpens() const = 0;
    virtual GameModes gameMode() const = 0;
    virtual GameType gameType() const = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    // The profile in play, or null.
    static const ProfileView* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
