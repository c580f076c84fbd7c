/*
 * Measures once, at start, how elongated the screen is and sets the match value of the canvas
 * scaler on the same object from that.
 */
#include "frame/ExtraTallDeviceController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/OrientationDetector.h"

namespace game {

void ExtraTallDeviceController::Start() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float shortSide = std::min(w, h);
    // Long side over short side, so turning the device changes nothing: 1080 by 2400 gives 2.22,
    // past the 1.8 limit, while 1080 by 1920 gives 1.78.
    screenAspectRatio = shortSide > 0 ? std::max(w, h) / shortSide : 1.0f;
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const OrientationDetector& detector = OrientationDetector::Instance();
    if (screenAspectRatio > 1.8f && detector.currentOrientation == ScreenOrientation::Portrait) {
        scaler->matchWidthOrHeight = 0;
    }
    if (detector.currentOrientationDevice == DeviceOrientation::PortraitUpsideDown) scaler->matchWidthOrHeight = 0;
}

}  // namespace game
