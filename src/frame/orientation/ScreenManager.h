#pragma once
// Static queries for the screen size and the safe area (the part of the screen no notch or rounded
// corner covers), and the camera viewport that keeps a camera inside it. Safe areas are in screen
// pixels with the origin at the bottom-left corner.

#include "engine/core/Math.h"

namespace game {

class ScreenManager {
public:
    // Set once a safe area with a left or bottom inset was seen; never cleared.
    static inline bool isDeviceWithNotch = false;
    // The last safe area seen with a bottom inset, used while the screen is upside down.
    static inline engine::Rect SavedsafeArea_PortraitupsideDown;

    static int GetScreenWidth(bool safeWidth);
    static int GetScreenHeight(bool safeHeight);
    static engine::Rect GetSafeArea();
    // The insets on each side, in pixels.
    static int GetSafeAreaLeft();
    static int GetSafeAreaRight();
    static int GetSafeAreaTop();
    static int GetSafeAreaBottom();
    // How much the safe area's shape differs from the screen's, along the long side.
    static float GetChangedAspect();
    // The safe area as fractions of the screen, for a camera's viewport.
    static engine::Rect GetSafeAreaCameraRect();

    // Forgets what was seen (tests).
    static void Reset();
};

}  // namespace game
