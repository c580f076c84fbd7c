#pragma once
// Makes its toggles exclusive: one coming on turns the others off.

#include "engine/core/objects/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    // Turns the others off when one comes on.
    void NotifyToggleOn(Toggle& toggle);
};

}  // namespace engine
