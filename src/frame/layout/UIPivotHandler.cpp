/*
 * Turns a preset chosen per orientation into anchors and a pivot for the object's rect transform.
 * ValuesOf is the lookup table; OnOrientationChanged picks the preset and applies its row. A
 * component that wakes without a rect transform removes itself and never starts following
 * orientation changes.
 */
#include "frame/layout/UIPivotHandler.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Each row lists pivot, lower anchor, upper anchor, in that order. The nine point presets use one
// point for all three. The stretch presets spread the anchors along the stretched axis and keep
// the pivot at its middle: TopStretch runs from (0, 1) to (1, 1) with the pivot at (0.5, 1).
AnchorPresetValues ValuesOf(AnchorPreset preset) {
    switch (preset) {
        case AnchorPreset::TopLeft:
            return {{0, 1}, {0, 1}, {0, 1}};
        case AnchorPreset::TopCenter:
            return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
        case AnchorPreset::TopRight:
            return {{1, 1}, {1, 1}, {1, 1}};
        case AnchorPreset::MiddleLeft:
            return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
        case AnchorPreset::MiddleCenter:
            return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        case AnchorPreset::MiddleRight:
            return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
        case AnchorPreset::BottomLeft:
            return {{0, 0}, {0, 0}, {0, 0}};
        case AnchorPreset::BottomCenter:
            return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
        case AnchorPreset::BottomRight:
            return {{1, 0}, {1, 0}, {1, 0}};
        case AnchorPreset::TopStretch:
            return {{0.5f, 1}, {0, 1}, {1, 1}};
        case AnchorPreset::CenterHorizontalStretch:
            return {{0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}};
        case AnchorPreset::BottomStretch:
            return {{0.5f, 0}, {0, 0}, {1, 0}};
        case AnchorPreset::LeftStretch:
            return {{0, 0.5f}, {0, 0}, {0, 1}};
        case AnchorPreset::RightStretch:
            return {{1, 0.5f}, {1, 0}, {1, 1}};
        case AnchorPreset::CenterVerticleStretch:
            return {{0.5f, 0.5f}, {0.5f, 0}, {0.5f, 1}};
        case AnchorPreset::FullStretch:
            return {{0.5f, 0.5f}, {0, 0}, {1, 1}};
    }
    // Reached only by a number outside the enum; it is treated as MiddleCenter.
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

void UIPivotHandler::Awake() {
    if (FindRect()) return;
    // Nothing to place on an object without a rect transform.
    removed_ = true;
    engine::Destroy(*this);
}

void UIPivotHandler::OnEnable() {
    // Should enabling still run after Awake has asked for removal, the flag keeps the base class
    // from being enabled.
    if (!removed_) OrientationLayout::OnEnable();
}

void UIPivotHandler::OnOrientationChanged(ScreenOrientation orientation) {
    const auto landscape = ExactlyLandscape(orientation);
    engine::RectTransform* rect = FindRect();
    // The rect is looked up on each change instead of being kept from Awake.
    if (!landscape || !rect) return;
    const AnchorPresetValues values = ValuesOf(*landscape ? landscapePivot : portraitPivot);
    // Only anchors and pivot are written; this method sets no size or position of its own.
    rect->SetAnchorMin(values.anchorMin);
    rect->SetAnchorMax(values.anchorMax);
    rect->SetPivot(values.pivot);
}

}  // namespace game
