#pragma once
// The seven-day week of the weekly challenge as plain state: when the week began, the day the state
// was last checked, the current weekly day puzzle's start, the next-day flag, how many weekly days were
// reached and the per-day results. Step() is the check the menus run; it reads and writes nothing else,
// so every case of the week can be laid out as a table.

#include <optional>
#include <string>

#include "engine/time/DateTime.h"

namespace game {

struct WeeklyWeek {
    static constexpr const char* kEmptyResults = "0_0_0_0_0_0_0";

    std::optional<engine::DateTime> weekStart;  // "WeeklyLevelDateTime"
    std::optional<engine::DateTime> lastOpen;   // "WeeklyLevelLastOpenDateTime"
    std::optional<engine::DateTime> dayPuzzle;  // "WeeklyDaypuzzle_Timer"
    int nextDayPuzzle = 0;                      // "NextDayPuzzle"
    int lastPlayedWeeklyPuzzle = 0;             // "LastPlayedWeeklyPuzzle"
    std::string totalWeeklyPuzzlePlayed;        // "TotalWeeklyPuzzlePlayed"

    // Starts, advances or ends the week at `now`.
    void Step(const engine::DateTime& now);

    // Whole days from `from` to `to`, the fraction dropped.
    static int WholeDays(const engine::DateTime& from, const engine::DateTime& to);
};

}  // namespace game
