/*
 * Declares a component that switches a popup between two sizes. It has no flag to hold it back, so
 * both sizes must be set before it is enabled.
 */
#pragma once
// A popup's size per orientation.

#include "engine/core/Math.h"
#include "frame/layout/OrientationLayout.h"

namespace game {

class UIPopup_Size final : public OrientationLayout {
public:
    engine::Vector2 LandscapeSize;
    engine::Vector2 PortraitSize;
    engine::RectTransform* meRectTransform = nullptr;

    void Awake() override { meRectTransform = FindRect(); }

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
};

}  // namespace game
