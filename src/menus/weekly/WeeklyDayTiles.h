#pragma once
// What the weekly screen's seven day tiles show, decided from the week's state alone: each tile's
// mark, which tile pops in the day's preview or the waiting timer, the progress bar, the play route
// on offer and the selection it leaves for the play routine. The screen only applies the plan.

#include <array>
#include <optional>

#include "weekly/WeeklySchedule.h"

namespace game {

enum class DayTileMark { Complete, Current, Normal, Video };

// The button under the tiles: none, the free play, or the paid play by video or by coins.
enum class WeeklyPlayRoute { None, Play, Video, Coin };

struct WeeklyTilesInput {
    WeeklySchedule::Flags flags{};
    int lastPlayedWeeklyPuzzle = 0;  // "LastPlayedWeeklyPuzzle"
    int nextDayPuzzle = 0;           // "NextDayPuzzle": 0 new, 1 early play allowed, 2 waiting
    bool videoReady = false;
    int selectionOption = -1;  // weeklyPuzzleSelectionOption before the tiles are drawn
};

struct DayTile {
    DayTileMark mark = DayTileMark::Normal;
    bool preview = false;  // "SmallGridGreen" pops in with the day's caption and groups
    bool waiting = false;  // "SmallGridPurple" pops in with the countdown
};

struct WeeklyTilesPlan {
    std::array<DayTile, WeeklySchedule::kDays> tiles{};
    int currentDay = 1;
    float barWidth = 56;
    WeeklyPlayRoute route = WeeklyPlayRoute::None;
    bool description = false;  // the waiting note under the tiles
    int selectionOption = -1;
    std::optional<int> previewDay;
};

[[nodiscard]] WeeklyTilesPlan PlanWeeklyTiles(const WeeklyTilesInput& in);

// Width of the progress bar for the current day: 56 per day, with day 6 and 7 a step further so the
// bar reaches the last tile.
[[nodiscard]] float WeeklyBarWidth(int currentDay);

}  // namespace game
