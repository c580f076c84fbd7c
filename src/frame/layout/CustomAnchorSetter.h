#pragma once
// A rect transform's anchors, and optionally its offsets, pivot, position, size and rotation, per
// orientation.

#include "engine/core/Math.h"
#include "frame/layout/OrientationLayout.h"

namespace game {

class CustomAnchorSetter final : public OrientationLayout {
public:
    bool doUpdatePosition = false;
    bool doUpdateOffset = false;
    bool doUpdatePivot = false;
    bool doUpdateSizeDelta = false;
    bool doUpdateRotation = false;

    engine::Vector2 Anchor_min_P, Anchor_max_P, Pivot_P, Position_P, size_P, offsetMax_P, offsetMin_P;
    engine::Vector3 Rotation_P;
    engine::Vector2 Anchor_min_L, Anchor_max_L, Pivot_L, Position_L, size_L, offsetMax_L, offsetMin_L;
    engine::Vector3 Rotation_L;

    engine::RectTransform* currentRect = nullptr;

    void Awake() override;

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
};

}  // namespace game
