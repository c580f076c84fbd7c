#pragma once
// What a phone would tell the game about its screen, given on the desktop as options: the insets of a
// notch or rounded corners (so the safe-area code can be tried), and the device's auto-rotate setting
// and natural orientation that the maker's plug-in reports on a phone.
//
//   --safe-area L,T,R,B   insets in pixels of the phone held upright (CORRIDORS_SAFE_AREA=L,T,R,B)
//   --no-auto-rotate      the device's auto-rotate setting is off (CORRIDORS_AUTO_ROTATE=0)
//   --natural-landscape   a device whose natural orientation is landscape

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace game {

struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class DesktopScreenSettings {
public:
    // Takes the options above out of `args`, applies them and the environment's; fails on an option
    // it does not know or a malformed value, naming it.
    static engine::Status Apply(std::vector<std::string>& args);
    static std::string Help();

    static engine::Result<SafeAreaInsets> ParseInsets(std::string_view text);
    // Keeps the screen's safe area at these insets, turned with the window: a window wider than tall is
    // the phone turned to landscape left, its top edge on the left.
    static void UseSafeAreaInsets(const SafeAreaInsets& insets);
    // The safe area of a screen of this size with the upright insets.
    static engine::Rect SafeAreaFor(const SafeAreaInsets& insets, int width, int height);
    // Stops following the window (tests).
    static void Reset();
};

}  // namespace game
