#pragma once
// On a very tall phone held upright, its canvas matches the screen's width instead of its height.

#include "engine/core/objects/Component.h"

namespace game {

class ExtraTallDeviceController final : public engine::Component {
public:
    float screenAspectRatio = 0;
    void Start() override;
};

}  // namespace game
