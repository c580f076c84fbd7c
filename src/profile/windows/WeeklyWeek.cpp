/*
 * Moves the weekly state forward to a given time, by whole days counted from weekStart and from
 * lastOpen. Without a weekStart the call just opens a fresh week; otherwise it may raise the
 * reached day, drop an expired day timer or end the week. Ending only clears weekStart, so the
 * following Step is the one that starts anew.
 */
#include "profile/windows/WeeklyWeek.h"

#include <cmath>

namespace game {

namespace {
constexpr double kDaySeconds = 86400;
}

int WeeklyWeek::WholeDays(const engine::DateTime& from, const engine::DateTime& to) {
    return static_cast<int>(std::trunc((to - from).TotalSeconds() / kDaySeconds));
}

void WeeklyWeek::Step(const engine::DateTime& now) {
    if (!weekStart) {
        lastPlayedWeeklyPuzzle = 0;
        nextDayPuzzle = 0;
        totalWeeklyPuzzlePlayed = kEmptyResults;
        weekStart = now;
        return;
    }
    const int weekDays = WholeDays(*weekStart, now);
    const int openDays = WholeDays(lastOpen.value_or(now), now);
    if (openDays > 0) {
        lastOpen = now;
        dayPuzzle.reset();
        nextDayPuzzle = 0;
    }
    const int last = lastPlayedWeeklyPuzzle;

    if (weekDays < 7 || last > 6) {
        if (last == 0) {
            weekStart.reset();
        } else {
            // With a last of 2 on day 4 the reached day jumps to 4.
            if (last < weekDays && last <= 6) lastPlayedWeeklyPuzzle = weekDays > 6 ? 6 : weekDays;
            if (dayPuzzle) {
                if ((now - *dayPuzzle).TotalSeconds() > kDaySeconds) {
                    if (lastPlayedWeeklyPuzzle > 6) weekStart.reset();
                    dayPuzzle.reset();
                    nextDayPuzzle = 0;
                }
            } else {
                dayPuzzle = now;
            }
            return;
        }
    } else if (last == 0) {
        weekStart.reset();
    } else {
        lastPlayedWeeklyPuzzle = 6;
    }

    if (dayPuzzle) {
        dayPuzzle.reset();
        nextDayPuzzle = 0;
    }
}

}  // namespace game
