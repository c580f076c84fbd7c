#pragma once
// Carried by templates from the desktop-store build; its centring step does nothing.

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace game {

class ManageScreenInCenter_Windows final : public engine::Component {
public:
    engine::Vector2 anchorMaxValue, anchorMinValue, sizeDeltaValue;

    void Awake() override { RegisterMethod("ScreenInCenter", &ManageScreenInCenter_Windows::ScreenInCenter); }
    void OnEnable() override { Invoke("ScreenInCenter", 0.2f); }

private:
    void ScreenInCenter() {}
};

}  // namespace game
