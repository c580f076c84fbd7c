#pragma once
// Base of every screen and popup component: the stack asks it before the back action closes it.

#include "engine/core/objects/Component.h"

namespace game {

class Screen : public engine::Component {
public:
    // True when the back action may go on and close this screen. A screen that refuses does its own
    // thing instead (acts as its close button, opens another screen) and returns false.
    virtual bool OnBackButton() { return true; }
};

}  // namespace game
