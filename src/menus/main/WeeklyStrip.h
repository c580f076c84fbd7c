#pragma once
// The rules of the menu's weekly strip as plain functions: the played flags, the catch-up day, whether
// the weekly button opens, the countdown text and the progress bar's width.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class WeeklyStrip {
public:
    WeeklyStrip() = delete;

    using Flags = std::array<bool, 7>;
    static constexpr double kWaitSeconds = 86400;

    // Seven "0"/"1" flags joined by "_"; anything else reads as no day played.
    [[nodiscard]] static Flags ParsePlayed(std::string_view text);
    [[nodiscard]] static int PlayedCount(const Flags& flags);
    // The first unplayed day (1 to 7) when it comes before the last played one; none while today's
    // puzzle is open.
    [[nodiscard]] static std::optional<int> CatchUpDay(const Flags& flags, bool isNewAvailable);
    [[nodiscard]] static bool ButtonOpens(const Flags& flags, bool isNewAvailable, int nextDayPuzzle,
                                          int lastPlayedWeeklyPuzzle);
    // "05h 03m 09s" for what is left of the wait; empty once it has run out.
    [[nodiscard]] static std::string CountdownText(double remainingSeconds);
    [[nodiscard]] static float BarWidth(int currentDay);
};

}  // namespace game
