#pragma once
// A popup's scale per orientation, and optionally offsets that stretch it with its scale.

#include "engine/core/Math.h"
#include "frame/layout/OrientationLayout.h"

namespace game {

class UIPopup final : public OrientationLayout {
public:
    bool doUpdateScale = false;
    engine::Vector3 LandscapeScale = engine::Vector3::one();
    engine::Vector3 PortraitScale = engine::Vector3::one();
    bool doEnableStretch = false;

    // Applies the current orientation again (after the board rebuilt itself).
    void UpdateValuesNow() { OnOrientationChanged(CurrentOrientation()); }

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
};

}  // namespace game
