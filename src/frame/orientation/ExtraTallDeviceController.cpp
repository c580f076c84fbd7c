/*
 * Adjusts the canvas scaler once, at start, from the orientation the detector holds at that
 * moment; later turns are not followed here.
 */
#include "frame/orientation/ExtraTallDeviceController.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/orientation/OrientationDetector.h"

namespace game {

void ExtraTallDeviceController::Start() {
    screenAspectRatio = OrientationDetector::ScreenAspectRatio();
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const OrientationDetector& detector = OrientationDetector::Instance();
    if (screenAspectRatio > OrientationDetector::kExtraTallRatio &&
        detector.currentOrientation == ScreenOrientation::Portrait) {
        scaler->matchWidthOrHeight = 0;
    }
    // Unlike the check above, this one applies at any aspect ratio.
    if (detector.currentOrientationDevice == DeviceOrientation::PortraitUpsideDown)
        scaler->matchWidthOrHeight = 0;
}

}  // namespace game
