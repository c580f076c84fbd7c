#pragma once
// The level label is centred in portrait and left-aligned beside the board in landscape.

#include "frame/layout/OrientationLayout.h"

namespace game {

class levelLableOrientationController final : public OrientationLayout {
protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
};

}  // namespace game
