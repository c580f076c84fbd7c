#pragma once
// One-purpose components that carry template data more than behaviour.

#include <string>

#include "engine/core/objects/Component.h"

namespace game {

// Hides its object on activation in builds that stand in for the window store.
class WSA_DisableInWindowStore final : public engine::Component {
public:
    bool isOtherPlatformDisable = false;
    void OnEnable() override;
};

// The text of a toast message the level editor fills.
class ToastScript final : public engine::Component {
public:
    std::string popupTxt;
};

// An object raised above the help tip's dimmer, with what it had before.
struct OtherObject {
    bool hadCanvas = false;
    int preLayer = -1;
    engine::Handle<engine::GameObject> transfromRef;
};

}  // namespace game
