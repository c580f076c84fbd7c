/*
 * Declares the presets, the values they stand for and the component that applies one per
 * orientation.
 */
#pragma once
// Anchors and pivot from a preset per orientation.

#include "engine/core/Math.h"
#include "frame/layout/OrientationLayout.h"

namespace game {

// 0 to 8 are single points, row by row from the top left; 9 to 11 stretch across, 12 to 14 stretch
// up and down, and 15 does both.
enum class AnchorPreset {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    TopStretch = 9,
    CenterHorizontalStretch = 10,
    BottomStretch = 11,
    LeftStretch = 12,
    RightStretch = 13,
    CenterVerticleStretch = 14,
    FullStretch = 15,
};

struct AnchorPresetValues {
    // ValuesOf fills this by position, so the order of the members must not change.
    engine::Vector2 pivot, anchorMin, anchorMax;
};
AnchorPresetValues ValuesOf(AnchorPreset preset);

class UIPivotHandler final : public OrientationLayout {
public:
    AnchorPreset portraitPivot = AnchorPreset::MiddleCenter;
    AnchorPreset landscapePivot = AnchorPreset::MiddleCenter;

    void Awake() override;
    void OnEnable() override;

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;

private:
    bool removed_ = false;
};

}  // namespace game
