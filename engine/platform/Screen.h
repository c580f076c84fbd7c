#pragma once
// The screen the game draws on: its size in pixels, its orientation, safe area and density. The platform
// writes it when the window opens or is resized; tests write it to play a phone turning.

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// Numbered as phones number them, so stored or logged values stay comparable.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // LandscapeLeft when wider than tall, Portrait otherwise (a square counts as portrait).
    static ScreenOrientation orientation();
    static float dpi();
    // In pixels, origin at the bottom-left corner; the whole screen unless set.
    static Rect safeArea();

    // Raises resized when the size changes and orientationChanged when the orientation flips with it.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    // Back to a 540 x 960 portrait phone with no insets.
    static void Reset();

    static Event<int, int>& resized();
    static Event<ScreenOrientation>& orientationChanged();
};

}  // namespace engine
