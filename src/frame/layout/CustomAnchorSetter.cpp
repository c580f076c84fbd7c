/*
 * Applies one of two stored sets of rectangle values whenever the orientation layout reports a
 * change. Awake looks up the rectangle, and without one nothing is applied. Anchors are written
 * every time, the other groups only when their flag is set.
 */
#include "frame/layout/CustomAnchorSetter.h"

#include "base/views/ProfileView.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CustomAnchorSetter::Awake() {
    currentRect = FindRect();
}

void CustomAnchorSetter::OnOrientationChanged(ScreenOrientation) {
    if (!currentRect) return;
    // The argument is ignored in favour of the detector's current value. LandscapeRight counts as
    // portrait here.
    const bool landscape = CurrentOrientation() == ScreenOrientation::LandscapeLeft;
    engine::RectTransform& rect = *currentRect;
    // Anchors come first because the offsets and the anchored position are measured from them.
    rect.SetAnchorMax(landscape ? Anchor_max_L : Anchor_max_P);
    rect.SetAnchorMin(landscape ? Anchor_min_L : Anchor_min_P);
    if (doUpdateOffset) {
        rect.SetOffsetMax(landscape ? offsetMax_L : offsetMax_P);
        rect.SetOffsetMin(landscape ? offsetMin_L : offsetMin_P);
    }
    if (doUpdatePivot) rect.SetPivot(landscape ? Pivot_L : Pivot_P);
    if (doUpdatePosition) {
        rect.SetAnchoredPosition(landscape ? Position_L : Position_P);
        // The daily puzzle's status bar sits elsewhere than the template's.
        const ProfileView* profile = ProfileView::Current();
        if (profile && profile->gameMode() == GameModes::DailyChallangeMode &&
            gameObject().name() == "StatusContainer") {
            // Replaces the position just written, so it takes effect only with doUpdatePosition
            // set.
            rect.SetAnchoredPosition(landscape ? engine::Vector2{0, -130} : engine::Vector2{0, 735});
        }
    }
    if (doUpdateSizeDelta) rect.SetSizeDelta(landscape ? size_L : size_P);
    if (doUpdateRotation) rect.localEulerAngles = landscape ? Rotation_L : Rotation_P;
}

}  // namespace game
