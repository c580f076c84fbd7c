#pragma once
// The device as the orientation code sees it on the desktop: a resized window is a turned device.
//
// The window's shape is the device's orientation (wider than tall: landscape left), unless a test
// holds it to another value (upside down, flat). The screen orientation is what the game asked for:
// fixed to one orientation, or automatic rotation, in which the screen follows the device within the
// orientations the game allows. So while the rotation is frozen, resizing the window turns the device
// but not the screen, as on a phone.
//
// It also stands in for the maker's small auto-rotate plug-in: whether the device's auto-rotate setting
// is on and the device's natural orientation are settings (SetAutoRotationSetting, --no-auto-rotate,
// CORRIDORS_AUTO_ROTATE=0; --natural-landscape, CORRIDORS_NATURAL_ORIENTATION=landscape).

#include <optional>
#include <string>

#include "engine/platform/Screen.h"

namespace game {

using ScreenOrientation = engine::ScreenOrientation;
// The platform's device orientation values.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

class DeviceRotation {
public:
    // The device: the window's shape unless held.
    static DeviceOrientation deviceOrientation();
    static void HoldDeviceOrientation(std::optional<DeviceOrientation> held);

    // The screen orientation the game asks for; until it asks, the screen keeps the shape the window had
    // when it was first looked at.
    static void SetOrientation(ScreenOrientation orientation);
    // The orientations automatic rotation may turn to.
    static bool autorotateToPortrait, autorotateToPortraitUpsideDown, autorotateToLandscapeLeft,
        autorotateToLandscapeRight;
    static void SetAutorotateAll(bool allowed);

    // The orientation the screen shows now, and whether that is wider than tall.
    static ScreenOrientation screenOrientation();
    static bool screenIsWide();

    // The auto-rotate plug-in.
    static bool getOrientationFlag();
    static std::string getScreenOrientation();
    static void SetAutoRotationSetting(bool on);
    static void SetNaturalOrientation(std::string naturalOrientation);

    // Window shape, no hold, nothing asked, auto-rotate on, natural portrait (tests).
    static void Reset();
};

}  // namespace game
