#pragma once
// Scales a popup up or down in landscape by a multiplier of the scale it woke with.

#include "engine/core/Math.h"
#include "frame/layout/OrientationLayout.h"

namespace game {

class UIPopUpScale_Proportion final : public OrientationLayout {
public:
    bool doUpdateScale = false;
    float LandscapeMultiplier = 1;
    engine::Vector3 originalScale = engine::Vector3::one();
    engine::Vector3 landscapeScale = engine::Vector3::one();

    void Awake() override;

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
};

}  // namespace game
