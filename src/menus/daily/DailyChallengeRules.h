#pragma once
// The daily puzzle's plain rules: the two rewards of the remote value, the price read off the coin
// button, the countdown of the 24-hour window and what the popup shows for each stage.

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct DailyRewards {
    int first = 50;
    int second = 70;
};

namespace daily_rules {

inline constexpr double kWindowSeconds = 86400;

// "50,70": the first play pays the first number, the second play the second. A value that does not
// read keeps the default for that play.
[[nodiscard]] DailyRewards ParseRewards(std::string_view text);

// The integer on the coin button's label; a label that holds no number keeps `lastPrice`, so a paid
// play is never made free by a bad label.
[[nodiscard]] int PriceFromLabel(std::string_view label, int lastPrice);

// "HH:MM:SS" of what is left of the window; "00:00:00" once it has run out, never negative.
[[nodiscard]] std::string CountdownText(double elapsedSeconds);

// What the popup shows on opening.
struct PopupLayout {
    bool firstReward = true;  // the parent of the first reward label
    bool play = false;        // Play_btn and lock_btn
    bool tick = false;
    bool play2 = false;
    bool video = false;
    bool coin = false;
};
[[nodiscard]] PopupLayout LayoutFor(std::string_view stage, bool coinUsed, bool online);

}  // namespace daily_rules
}  // namespace game
