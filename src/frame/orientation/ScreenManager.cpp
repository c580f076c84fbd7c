#include "frame/orientation/ScreenManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "frame/orientation/DeviceRotation.h"

namespace game {

namespace {

std::string Describe(const engine::Rect& r) {
    return "(x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) + ", width:" + std::to_string(r.width) +
           ", height:" + std::to_string(r.height) + ")";
}

bool UpsideDown() {
    return DeviceRotation::screenOrientation() == ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

int ScreenManager::GetScreenWidth(bool safeWidth) {
    return safeWidth ? static_cast<int>(GetSafeArea().width) : engine::Screen::width();
}

int ScreenManager::GetScreenHeight(bool safeHeight) {
    return safeHeight ? static_cast<int>(GetSafeArea().height) : engine::Screen::height();
}

engine::Rect ScreenManager::GetSafeArea() {
    return engine::Screen::safeArea();
}

int ScreenManager::GetSafeAreaLeft() {
    return static_cast<int>(GetSafeArea().x);
}

int ScreenManager::GetSafeAreaRight() {
    return GetScreenWidth(false) - GetScreenWidth(true) - GetSafeAreaLeft();
}

// The safe area's y is its distance from the bottom edge, so the top inset is what lies above it.
int ScreenManager::GetSafeAreaTop() {
    return GetScreenHeight(false) - GetScreenHeight(true) - GetSafeAreaBottom();
}

int ScreenManager::GetSafeAreaBottom() {
    return static_cast<int>(GetSafeArea().y);
}

float ScreenManager::GetChangedAspect() {
    const engine::Rect safe = GetSafeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (safe.width <= 0 || safe.height <= 0) return 1;
    if (h > w) return (h / w) / (safe.height / safe.width);
    return (w / h) / (safe.width / safe.height);
}

engine::Rect ScreenManager::GetSafeAreaCameraRect() {
    engine::Rect s = GetSafeArea();
    const int W = engine::Screen::width();
    const int H = engine::Screen::height();
    engine::Log::Error("!!!!! GetSafeAreaCameraRect :: " + Describe(s) + " : " + std::to_string(W) + " : " +
                       std::to_string(H));
    if (s.x > 0 || s.y > 0) {
        isDeviceWithNotch = true;
        if (s.y > 0) SavedsafeArea_PortraitupsideDown = s;
    }
    // Some devices report no insets while upside down; the upright ones still hold.
    if (isDeviceWithNotch && UpsideDown()) s = SavedsafeArea_PortraitupsideDown;
    const float w = static_cast<float>(W);
    const float h = static_cast<float>(H);
    // The viewport is the safe area itself: its corner and its size, each as a share of the screen.
    return {s.x / w, s.y / h, s.width / w, s.height / h};
}

void ScreenManager::Reset() {
    isDeviceWithNotch = false;
    SavedsafeArea_PortraitupsideDown = engine::Rect();
}

}  // namespace game
