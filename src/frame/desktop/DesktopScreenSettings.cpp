/*
 * Reads the desktop screen options and applies them to the screen and the device rotation
 * settings. Apply handles the environment variable first and the arguments after it, so an inset
 * option given on the command line wins. Insets pass through ParseInsets, then SafeAreaFor turns
 * them into a rectangle for the current window size. A resize subscription held in a static
 * repeats that last step whenever the window changes.
 */
#include "frame/desktop/DesktopScreenSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/core/Event.h"
#include "engine/platform/Screen.h"
#include "frame/orientation/DeviceRotation.h"

namespace game {

namespace {

constexpr int kLargestInset = 4096;

engine::Subscription& ResizeWatch() {
    static engine::Subscription watch;
    return watch;
}

void ApplyNow(const SafeAreaInsets& insets) {
    engine::Screen::SetSafeArea(
        DesktopScreenSettings::SafeAreaFor(insets, engine::Screen::width(), engine::Screen::height()));
}

}  // namespace

engine::Result<SafeAreaInsets> DesktopScreenSettings::ParseInsets(std::string_view text) {
    int values[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth part takes all the remaining text, so a fifth number ends up in it as "4,5"
        // and is refused below.
        const std::size_t comma = i < 3 ? text.find(',', at) : text.size();
        if (comma == std::string_view::npos) return engine::Fail("--safe-area needs four numbers: L,T,R,B");
        const std::string_view part = text.substr(at, comma - at);
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), values[i]);
        // The number must fill its whole part: from_chars skips no spaces and stops at the first
        // foreign character, so "1, 2" and "12px" both fail.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || values[i] < 0 ||
            values[i] > kLargestInset) {
            return engine::Fail("--safe-area needs whole numbers from 0 to 4096: L,T,R,B");
        }
        at = comma + 1;
    }
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

engine::Rect DesktopScreenSettings::SafeAreaFor(const SafeAreaInsets& insets, int width, int height) {
    SafeAreaInsets turned = insets;
    // Each upright edge moves one place round: insets 0,100,0,40 on a 2400 by 1080 window become
    // left 100 and right 40, leaving an area 2260 wide and 1080 high.
    if (width > height) turned = {insets.top, insets.right, insets.bottom, insets.left};
    // Insets larger than the window give an empty area, not a negative one.
    const float w = static_cast<float>(std::max(0, width - turned.left - turned.right));
    const float h = static_cast<float>(std::max(0, height - turned.top - turned.bottom));
    return {static_cast<float>(std::min(turned.left, width)),
            static_cast<float>(std::min(turned.bottom, height)), w, h};
}

void DesktopScreenSettings::UseSafeAreaInsets(const SafeAreaInsets& insets) {
    ApplyNow(insets);
    // The insets are captured by value because the caller's object may be gone by the next resize.
    ResizeWatch() = engine::Screen::resized().Subscribe([insets](int, int) { ApplyNow(insets); });
}

void DesktopScreenSettings::Reset() {
    // Ends the following only; the safe area set last stays in force.
    ResizeWatch().Reset();
}

engine::Status DesktopScreenSettings::Apply(std::vector<std::string>& args) {
    if (const char* env = std::getenv("CORRIDORS_SAFE_AREA"); env && *env) {
        auto insets = ParseInsets(env);
        if (!insets) return engine::Fail("CORRIDORS_SAFE_AREA: " + insets.error());
        UseSafeAreaInsets(*insets);
    }
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--safe-area") {
            // The value is the next argument, which the increment below also consumes.
            if (i + 1 >= args.size()) return engine::Fail("--safe-area needs L,T,R,B");
            auto insets = ParseInsets(args[++i]);
            if (!insets) return engine::Fail(insets.error());
            UseSafeAreaInsets(*insets);
        } else if (arg == "--no-auto-rotate") {
            DeviceRotation::SetAutoRotationSetting(false);
        } else if (arg == "--natural-landscape") {
            DeviceRotation::SetNaturalOrientation("landscape");
        } else {
            rest.push_back(arg);
        }
    }
    // An earlier failure returns before this, leaving the caller's list as it was, though options
    // already met stay applied. From here the list holds just the unknown ones.
    args = std::move(rest);
    if (!args.empty()) return engine::Fail("unknown option '" + args.front() + "'");
    return engine::Status::Ok();
}

std::string DesktopScreenSettings::Help() {
    return "  --safe-area L,T,R,B insets of a notched phone held upright, in pixels\n"
           "  --no-auto-rotate    the device's auto-rotate setting is off: the screen keeps its natural\n"
           "                      orientation however the window is resized\n"
           "  --natural-landscape the device's natural orientation is landscape\n"
           "Resizing the window turns the device: wider than tall is landscape.\n";
}

}  // namespace game
