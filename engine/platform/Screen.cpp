/*
 * Keeps the screen's facts in one function-local state, which the getters read and SetSize turns
 * into resize and orientation events.
 */
#include "engine/platform/Screen.h"

#include <optional>

namespace engine {

namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 320;
    std::optional<Rect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

ScreenOrientation OrientationOf(int w, int h) {
    return w > h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
ScreenOrientation Screen::orientation() {
    return OrientationOf(State().width, State().height);
}
float Screen::dpi() {
    return State().dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    // A set area is in pixels and is not scaled when the size changes later.
    return s.safeArea.value_or(Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height)));
}

void Screen::SetSize(int newWidth, int newHeight) {
    ScreenState& s = State();
    if (newWidth < 1) newWidth = 1;
    if (newHeight < 1) newHeight = 1;
    // The size is clamped first, so 0 x 0 counts as 1 x 1; an unchanged size raises nothing.
    if (s.width == newWidth && s.height == newHeight) return;
    const ScreenOrientation before = OrientationOf(s.width, s.height);
    s.width = newWidth;
    s.height = newHeight;
    // The new size is already stored, so handlers read it from Screen. 540 x 960 to 960 x 540
    // raises resized, then orientationChanged with LandscapeLeft.
    resized().Invoke(newWidth, newHeight);
    const ScreenOrientation after = OrientationOf(newWidth, newHeight);
    if (after != before) orientationChanged().Invoke(after);
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}

void Screen::Reset() {
    // Raises no event and leaves subscribers in place.
    State() = ScreenState();
}

Event<int, int>& Screen::resized() {
    static Event<int, int> event;
    return event;
}

Event<ScreenOrientation>& Screen::orientationChanged() {
    static Event<ScreenOrientation> event;
    return event;
}

}  // namespace engine
