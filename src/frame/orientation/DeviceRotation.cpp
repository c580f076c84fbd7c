/*
 * Answers orientation queries from one shared state, falling back to the window's shape or the
 * environment where nothing was set explicitly. SetOrientation mainly records a request; the
 * result is worked out in screenOrientation(), which also stores its answer as the starting point
 * for the next call. Under automatic rotation the answer therefore depends on when it is read: a
 * turn that comes and goes between two reads leaves no trace.
 */
#include "frame/orientation/DeviceRotation.h"

#include <cstdlib>
#include <string_view>

#include "engine/platform/Screen.h"

namespace game {

namespace {

struct State {
    std::optional<DeviceOrientation> held;
    ScreenOrientation setting = ScreenOrientation::Unknown;
    ScreenOrientation shown = ScreenOrientation::Unknown;  // last orientation the screen showed
    std::optional<bool> autoRotation;
    std::optional<std::string> natural;
};

State& TheState() {
    static State state;
    return state;
}

bool WindowIsWide() {
    // A square window counts as not wide, so 800 by 800 gives portrait.
    return engine::Screen::width() > engine::Screen::height();
}

bool Allowed(DeviceOrientation device) {
    switch (device) {
        case DeviceOrientation::Portrait:
            return DeviceRotation::autorotateToPortrait;
        case DeviceOrientation::PortraitUpsideDown:
            return DeviceRotation::autorotateToPortraitUpsideDown;
        case DeviceOrientation::LandscapeLeft:
            return DeviceRotation::autorotateToLandscapeLeft;
        case DeviceOrientation::LandscapeRight:
            return DeviceRotation::autorotateToLandscapeRight;
        default:
            return false;
    }
}

bool EnvironmentSays(const char* name, std::string_view value) {
    const char* env = std::getenv(name);
    // The null test comes first because an unset variable gives a null pointer, which must not be
    // compared as text.
    return env && value == env;
}

}  // namespace

bool DeviceRotation::autorotateToPortrait = true;
bool DeviceRotation::autorotateToPortraitUpsideDown = true;
bool DeviceRotation::autorotateToLandscapeLeft = true;
bool DeviceRotation::autorotateToLandscapeRight = true;

DeviceOrientation DeviceRotation::deviceOrientation() {
    if (TheState().held) return *TheState().held;
    return WindowIsWide() ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

void DeviceRotation::HoldDeviceOrientation(std::optional<DeviceOrientation> held) {
    TheState().held = held;
}

void DeviceRotation::SetOrientation(ScreenOrientation orientation) {
    State& state = TheState();
    // The window's shape is stored before the new request takes effect. Otherwise a first request
    // for automatic rotation with every turn forbidden would show whatever shape the window had at
    // the next query.
    if (state.shown == ScreenOrientation::Unknown) screenOrientation();
    state.setting = orientation;
}

void DeviceRotation::SetAutorotateAll(bool allowed) {
    autorotateToPortrait = autorotateToPortraitUpsideDown = allowed;
    autorotateToLandscapeLeft = autorotateToLandscapeRight = allowed;
}

ScreenOrientation DeviceRotation::screenOrientation() {
    State& state = TheState();
    if (state.shown == ScreenOrientation::Unknown) {
        state.shown = WindowIsWide() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    }
    switch (state.setting) {
        case ScreenOrientation::Unknown:
            break;  // nothing asked: the screen keeps what it first showed
        case ScreenOrientation::AutoRotation: {
            // The cast below relies on both enums giving the four portrait and landscape
            // orientations the same numbers; Allowed() rejects the other device values first.
            const DeviceOrientation device = deviceOrientation();
            // A flat device or a forbidden turn leaves the screen as it was.
            if (Allowed(device)) state.shown = static_cast<ScreenOrientation>(static_cast<int>(device));
            break;
        }
        default:
            state.shown = state.setting;
            break;
    }
    return state.shown;
}

bool DeviceRotation::screenIsWide() {
    const ScreenOrientation shown = screenOrientation();
    return shown == ScreenOrientation::LandscapeLeft || shown == ScreenOrientation::LandscapeRight;
}

bool DeviceRotation::getOrientationFlag() {
    if (TheState().autoRotation) return *TheState().autoRotation;
    // Only the exact text 0 turns the setting off; an unset variable or any other value leaves it
    // on.
    return !EnvironmentSays("CORRIDORS_AUTO_ROTATE", "0");
}

std::string DeviceRotation::getScreenOrientation() {
    if (TheState().natural) return *TheState().natural;
    return EnvironmentSays("CORRIDORS_NATURAL_ORIENTATION", "landscape") ? "landscape" : "portrait";
}

void DeviceRotation::SetAutoRotationSetting(bool on) {
    TheState().autoRotation = on;
}

void DeviceRotation::SetNaturalOrientation(std::string naturalOrientation) {
    TheState().natural = std::move(naturalOrientation);
}

void DeviceRotation::Reset() {
    TheState() = State();
    // The four permission flags are static members outside State, so replacing the state does not
    // restore them.
    SetAutorotateAll(true);
}

}  // namespace game
