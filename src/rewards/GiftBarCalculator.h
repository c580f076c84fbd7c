#pragma once
// The gift bar's arithmetic: the share one earned level adds, the bar a won level leaves behind and the
// box look of the tier being filled. Plain functions of their inputs; the stored bar and the remote
// values are read by the callers.

#include <optional>

namespace game {

// What a won level does to the stored bar.
struct GiftBarStep {
    float before = 0;  // the bar the animation starts from (a full one still waits for its gift)
    float after = 0;   // the bar after this level's share
    float share = 0;
    bool write = false;  // the stored bar takes `after`; a locked bar keeps what it had
};

class GiftBarCalculator {
public:
    GiftBarCalculator() = delete;

    // A full bar, the one the increments divide.
    static constexpr float kFullBar = 1.0f;
    // A bar this full counts as full: float sums of the shares land a little either side of 1.
    static constexpr float kFullThreshold = 0.99f;
    // Earned levels to the very first gift.
    static constexpr int kFirstGiftLevels = 4;
    // Earned levels to every later gift when the remote count makes no sense (0 or less).
    static constexpr int kDefaultLevelsPerGift = 10;

    // The share one earned level adds to a bar holding `currentGiftbar`, from the stored first-gift flag
    // and the remote number of levels per gift.
    static float GetCurrentGiftIncreaseValue(float currentGiftbar);
    static float GetCurrentGiftIncreaseValue(float currentGiftbar, bool firstGiftDone, int levelsPerGift);

    // The bar after a won level: `locked` while the level is below the bar's start level, `earned` when
    // the level's gift was earned.
    static GiftBarStep AfterWonLevel(float stored, bool locked, bool earned, bool firstGiftDone,
                                     int levelsPerGift);

    // Whether the bar is full enough for the popup to open the gift on its own (single-gift variant).
    static bool OpensGiftItself(float bar, bool threeGiftVariant) {
        return !threeGiftVariant && bar > kFullThreshold;
    }

    // Box look of the tier being filled: 0 green, 1 blue, 2 red; a full bar starts again at green.
    static int BoxLookForBar(float bar, float tier1, float tier2, float tier3);
};

}  // namespace game
