// The weekly screen's tiles as a table: the week's state in, marks, bar, button and selection out.

#include <gtest/gtest.h>

#include <string>

#include "menus/weekly/WeeklyDayTiles.h"

namespace game {
namespace {

// One letter per tile: C complete, N new current, n normal, V video; then '*' on the tile with the
// day's preview and 'w' on the waiting one.
std::string Marks(const WeeklyTilesPlan& plan) {
    // Packs the seven tiles into one short string, so a table row can state them at a glance and a
    // mismatch prints both sides in full.
    std::string out;
    for (const DayTile& tile : plan.tiles) {
        if (!out.empty()) out += ' ';
        out += tile.mark == DayTileMark::Complete  ? 'C'
               : tile.mark == DayTileMark::Current ? 'N'
               : tile.mark == DayTileMark::Video   ? 'V'
                                                   : 'n';
        if (tile.preview) out += '*';
        if (tile.waiting) out += 'w';
    }
    return out;
}

// Each row feeds one state of the week to PlanWeeklyTiles and checks the whole plan, so a rule
// that changes one output cannot quietly disturb another.
TEST(WeeklyDayTiles, MarksBarRouteAndSelection) {
    const struct {
        const char* what;
        const char* flags;
        int lastPlayed, nextDay;
        bool video;
        int option;
        const char* marks;
        float bar;
        WeeklyPlayRoute route;
        // For the selection, -1 means nothing chosen, and a preview day of 0 means no preview. In
        // these rows a new day ends with selection 1, a missed day with 2 and an early one with 3,
        // while a choice made before is kept.
        bool note;
        int optionAfter, previewDay;
    } cases[] = {
        {"day 3 new", "1_1_0_0_0_0_0", 2, 0, true, -1, "C C N* n n n n", 168, WeeklyPlayRoute::Play, false, 1, 3},
        {"day 6 new", "1_1_1_1_1_0_0", 5, 0, false, -1, "C C C C C N* n", 392, WeeklyPlayRoute::Play, false, 1,
         6},
        {"day 7 new", "1_1_1_1_1_1_0", 6, 0, false, -1, "C C C C C C N*", 448, WeeklyPlayRoute::Play, false, 1,
         7},
        {"missed day 2, video ready", "1_0_1_0_0_0_0", 3, 2, true, -1, "C V* C n n n n", 224,
         WeeklyPlayRoute::Video, false, 2, 2},
        {"missed day 2, no video", "1_0_1_0_0_0_0", 3, 2, false, -1, "C V* C n n n n", 224,
         WeeklyPlayRoute::Coin, false, 2, 2},
        {"early play of day 3", "1_1_0_0_0_0_0", 2, 1, false, -1, "C C V* n n n n", 168, WeeklyPlayRoute::Coin,
         false, 3, 3},
        {"waiting for day 3", "1_1_0_0_0_0_0", 2, 2, true, -1, "C C nw n n n n", 168, WeeklyPlayRoute::None, true,
         -1, 0},
        {"an earlier choice stays", "1_1_0_0_0_0_0", 2, 0, true, 3, "C C N* n n n n", 168,
         WeeklyPlayRoute::Play, false, 3, 3},
        {"fresh week", "0_0_0_0_0_0_0", 0, 0, false, -1, "N* n n n n n n", 56, WeeklyPlayRoute::Play, false, 1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WeeklyTilesInput in;
        in.flags = WeeklySchedule::ParseFlags(c.flags);
        in.lastPlayedWeeklyPuzzle = c.lastPlayed;
        in.nextDayPuzzle = c.nextDay;
        in.videoReady = c.video;
        in.selectionOption = c.option;
        const WeeklyTilesPlan plan = PlanWeeklyTiles(in);
        EXPECT_EQ(Marks(plan), c.marks);
        // The bar follows the current day, which is lastPlayed + 1: after 3 played days it is 4 *
        // 56 = 224.
        EXPECT_EQ(plan.barWidth, c.bar);
        EXPECT_EQ(plan.route, c.route);
        EXPECT_EQ(plan.description, c.note);
        EXPECT_EQ(plan.selectionOption, c.optionAfter);
        // Days count from 1, so 0 is free to stand for an empty preview.
        EXPECT_EQ(plan.previewDay.value_or(0), c.previewDay);
        EXPECT_EQ(plan.currentDay, c.lastPlayed + 1);
    }
}

TEST(WeeklyDayTiles, BarNeverRunsPastItsTrack) {
    const struct {
        int day;
        float width;
    } cases[] = {{1, 56}, {5, 280}, {6, 392}, {7, 448}, {8, 448}, {0, 0}};
    // Each day adds 56 up to day 5 (280). Day 6 jumps by two steps to 392, day 7 reaches the full
    // 448, and day 8 stays there.
    for (const auto& c : cases) EXPECT_EQ(WeeklyBarWidth(c.day), c.width) << c.day;
}

}  // namespace
}  // namespace game
