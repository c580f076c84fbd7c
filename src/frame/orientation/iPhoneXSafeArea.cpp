/*
 * Compares ScreenManager's safe area with the last one seen on each update and gives the camera a
 * new viewport only when it differs. The pixel rectangle serves just for that comparison; the
 * viewport comes from a separate ScreenManager call.
 */
#include "frame/orientation/iPhoneXSafeArea.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/Camera.h"
#include "frame/orientation/ScreenManager.h"

namespace game {

void iPhoneXSafeArea::Awake() {
    thisCamera = GetComponent<engine::Camera>();
}

void iPhoneXSafeArea::OnEnable() {
    // Applied without comparing, so each enable sets the viewport even when the area is unchanged.
    safeArea = ScreenManager::GetSafeArea();
    ApplySafeArea();
}

void iPhoneXSafeArea::Update() {
    const engine::Rect current = ScreenManager::GetSafeArea();
    if (current == safeArea) return;
    safeArea = current;
    ApplySafeArea();
}

void iPhoneXSafeArea::ApplySafeArea() {
    cameraViewport = ScreenManager::GetSafeAreaCameraRect();
    if (thisCamera) thisCamera->rect = cameraViewport;
    engine::Log::Error("!!!!! ApplySafeArea : (x:" + std::to_string(cameraViewport.x) + ", y:" +
                       std::to_string(cameraViewport.y) + ", width:" + std::to_string(cameraViewport.width) +
                       ", height:" + std::to_string(cameraViewport.height) + ")");
}

}  // namespace game
