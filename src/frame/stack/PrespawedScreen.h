#pragma once
// A screen that already sits in the scene and is shown and hidden instead of being created.

#include <string>

#include "engine/core/objects/GameObject.h"

namespace game {

struct PrespawedScreen {
    engine::Handle<engine::GameObject> screenObject;
    bool isScreen = true;  // a full screen (hides the one below); false for a popup

    // The object's name, or empty once the object is gone.
    std::string screenName() const { return screenObject ? screenObject->name() : std::string(); }
};

}  // namespace game
