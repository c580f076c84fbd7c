#pragma once
// Hides its object `delayForDisable` seconds after each activation.

#include "engine/core/objects/Component.h"

namespace game {

class DisableObject final : public engine::Component {
public:
    float delayForDisable = 0;
    void OnEnable() override;

private:
    engine::Routine DisableLater();
};

}  // namespace game
