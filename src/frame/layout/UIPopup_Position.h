/*
 * Declares a component that moves a popup between two stored positions, off until doUpdatePosition
 * is set.
 */
#pragma once
// A popup's anchored position per orientation.

#include "engine/core/Math.h"
#include "frame/layout/OrientationLayout.h"

namespace game {

class UIPopup_Position final : public OrientationLayout {
public:
    bool doUpdatePosition = false;
    engine::Vector2 LandscapePosition;
    engine::Vector2 PortraitPostion;
    engine::RectTransform* meRectTransform = nullptr;

    void Awake() override { meRectTransform = FindRect(); }
    // Applies the orientation again, so positions or a flag set between enabling and starting
    // still take effect.
    void Start() override { OnOrientationChanged(CurrentOrientation()); }

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
};

}  // namespace game
