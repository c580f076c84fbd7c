#pragma once
// "You are stuck on the ice": shown over the board when only ice blocks the way; the board's reset
// button pulses above it while it is open.

#include "base/Screen.h"

namespace game {

class IceStuckPopup final : public Screen {
public:
    // The "IceStuckPopup" screen template: a dimmed backdrop, a message and an OK button.
    static void RegisterTemplate();
};

}  // namespace game
