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

// "Top" is the safe area's y as the platform reports it, which counts from the bottom edge; "bottom" is
// what remains on the other side.
int ScreenManager::GetSafeAreaTop() {
    return static_cast<int>(GetSafeArea().y);
}

int ScreenManager::GetSafeAreaBottom() {
    return GetScreenHeight(false) - GetScreenHeight(true) - GetSafeAreaTop();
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
    const bool upsideDownNotch = isDeviceWithNotch && UpsideDown();
    if (upsideDownNotch) s = SavedsafeArea_PortraitupsideDown;
    const float w = static_cast<float>(W);
    const float h = static_cast<float>(H);
    // The view is the safe area itself, on every side: a bottom inset lifts the view off the bottom
    // edge, a top inset lowers its top, and the side insets in landscape each keep their own side clear.
    return {s.x / w, s.y / h, s.width / w, s.height / h};
}

void ScreenManager::Reset() {
    isDeviceWithNotch = false;
    SavedsafeArea_PortraitupsideDown = engine::Rect();
}

}  // namespace game
