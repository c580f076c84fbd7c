/*
 * Base for layouts that follow the screen orientation. It listens to the detector's static event
 * while enabled and passes each change to the subclass's OnOrientationChanged.
 */
#include "frame/layout/OrientationLayout.h"

#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"

namespace game {

void OrientationLayout::OnEnable() {
    // The callback captures `this`, so the subscription kept in changed_ must end in OnDisable.
    changed_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation orientation) { OnOrientationChanged(orientation); });
    // Changes during a disabled spell are not heard, hence this call on each enable.
    ApplyWhenEnabled();
}

void OrientationLayout::OnDisable() {
    changed_.Reset();
}

ScreenOrientation OrientationLayout::CurrentOrientation() {
    return OrientationDetector::Instance().currentOrientation;
}

std::optional<bool> OrientationLayout::ExactlyLandscape(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::Portrait) return false;
    if (orientation == ScreenOrientation::LandscapeLeft) return true;
    // Other values, such as LandscapeRight, are neither true nor false; callers must handle the
    // empty result.
    return std::nullopt;
}

engine::RectTransform* OrientationLayout::FindRect() const {
    return GetComponent<engine::RectTransform>();
}

}  // namespace game
