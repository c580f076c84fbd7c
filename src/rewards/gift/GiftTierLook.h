#pragma once
// The box look of the gift tier a bar is filling: the gift ring of the level countdown, the gift rescue
// popup and the bar's own box all draw the same box for the same bar.

namespace game {

// Box looks of the gifts; the weekly one is only ever chosen by the gift popup.
enum class GiftLook { Green = 0, Blue = 1, Red = 2, Weekly = 3 };
inline constexpr int kGiftLookCount = 4;

// The tier being filled: below the first tier green, below the second blue, below the third red; a bar
// that is full again starts at green. The tiers default to the profile's 0.34, 0.67 and 1.
constexpr int GiftTierLook(float bar, float tier1 = 0.34f, float tier2 = 0.67f, float tier3 = 1.0f) {
    if (bar < tier1) return static_cast<int>(GiftLook::Green);
    if (bar < tier2) return static_cast<int>(GiftLook::Blue);
    if (bar < tier3) return static_cast<int>(GiftLook::Red);
    return static_cast<int>(GiftLook::Green);
}

}  // namespace game
