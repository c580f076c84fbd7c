/*
 * Writes the stored rotation and scale for the current orientation, each behind its own flag, to
 * the transform that Awake caches. An object named BottomContainer also has its horizontal row
 * shown in portrait and hidden in landscape.
 */
#include "frame/layout/CustomTransfromSetter.h"

#include "engine/core/objects/GameObject.h"

namespace game {

void CustomTransfromSetter::OnOrientationChanged(ScreenOrientation) {
    const ScreenOrientation current = CurrentOrientation();
    // Both landscape directions count here, whereas the anchor and grid setters accept
    // LandscapeLeft alone.
    const bool landscape =
        current == ScreenOrientation::LandscapeLeft || current == ScreenOrientation::LandscapeRight;
    if (doUpdateRotation) currentTransform->localEulerAngles = landscape ? Rotation_L : Rotation_P;
    if (doUpdateScale) currentTransform->localScale = landscape ? Scale_L : Scale_P;
    if (gameObject().name() == "BottomContainer") {
        if (engine::GameObject* row = gameObject().FindChild("HorizontalContainer"))
            row->SetActive(!landscape);
    }
}

}  // namespace game
