/*
 * Works out the weekly screen's tiles from plain input values, without touching saved state or
 * scene objects. PlanWeeklyTiles walks the days in order and the first branch that fits decides a
 * tile, so the order of the branches is itself the rule: a won day comes before the new current
 * day, and that before a missed one. The same branches fill the route, preview day and selection
 * that the tiles share.
 */
#include "menus/weekly/WeeklyDayTiles.h"

#include <algorithm>

namespace game {

float WeeklyBarWidth(int currentDay) {
    // Day 5 gives 5 * 56 = 280, day 6 skips a step to 7 * 56 = 392, and day 7 gives 8 * 56 = 448,
    // which is also the upper limit.
    const int n = currentDay > 5 ? currentDay + 1 : currentDay;
    // A counter past the week never draws the bar beyond its track.
    return 56.0f * static_cast<float>(std::clamp(n, 0, WeeklySchedule::kDays + 1));
}

WeeklyTilesPlan PlanWeeklyTiles(const WeeklyTilesInput& in) {
    WeeklyTilesPlan plan;
    const bool isNew = in.nextDayPuzzle == 0;
    const std::optional<int> missed = WeeklySchedule::MissedDay(in.flags, isNew);
    // After day 7 this is 8, which no tile matches, so the days not yet won are then treated as
    // past days.
    plan.currentDay = in.lastPlayedWeeklyPuzzle + 1;
    plan.barWidth = WeeklyBarWidth(plan.currentDay);
    plan.selectionOption = in.selectionOption;

    // A selection that came in with the input is kept; `option` fills it only while it is still
    // -1.
    const auto offerPaid = [&](int option) {
        plan.route = in.videoReady ? WeeklyPlayRoute::Video : WeeklyPlayRoute::Coin;
        if (plan.selectionOption == -1) plan.selectionOption = option;
    };
    for (int d = 1; d <= WeeklySchedule::kDays; ++d) {
        DayTile& tile = plan.tiles[static_cast<std::size_t>(d - 1)];
        if (in.flags[static_cast<std::size_t>(d - 1)]) {
            tile.mark = DayTileMark::Complete;
        } else if (d == plan.currentDay && isNew) {
            tile = {DayTileMark::Current, true, false};
            plan.previewDay = d;
            plan.route = WeeklyPlayRoute::Play;
            if (plan.selectionOption == -1) plan.selectionOption = 1;
        } else if (missed) {
            // While a day counts as missed, that day alone gets the preview and the paid offer.
            // Other open days before the current one carry the video mark without either.
            if (d == *missed) {
                tile = {DayTileMark::Video, true, false};
                plan.previewDay = d;
                offerPaid(2);
            } else {
                tile.mark = d < plan.currentDay ? DayTileMark::Video : DayTileMark::Normal;
            }
        } else if (d == plan.currentDay && in.nextDayPuzzle == 1) {
            tile = {DayTileMark::Video, true, false};
            plan.previewDay = d;
            offerPaid(3);
        } else if (d < plan.currentDay) {
            tile.mark = DayTileMark::Video;
        } else {
            // Reached by the current day when it is not playable yet, and by the days after it. In
            // state 2 the current day keeps the normal mark and adds the countdown.
            if (d == plan.currentDay && in.nextDayPuzzle == 2) {
                tile.waiting = true;
                plan.description = true;
            }
            tile.mark = DayTileMark::Normal;
        }
    }
    return plan;
}

}  // namespace game
