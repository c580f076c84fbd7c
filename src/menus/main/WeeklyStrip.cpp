/*
 * Answers the strip's questions from its arguments alone, keeping no state. Parsing, the missed
 * day and the countdown text are handed to WeeklySchedule; the count, the button rule and the bar
 * width are worked out here.
 */
#include "menus/main/WeeklyStrip.h"

#include "weekly/WeeklySchedule.h"

namespace game {

WeeklyStrip::Flags WeeklyStrip::ParsePlayed(std::string_view text) {
    return WeeklySchedule::ParseFlags(text);
}

int WeeklyStrip::PlayedCount(const Flags& flags) {
    int count = 0;
    for (const bool played : flags) count += played ? 1 : 0;
    return count;
}

std::optional<int> WeeklyStrip::CatchUpDay(const Flags& flags, bool isNewAvailable) {
    return WeeklySchedule::MissedDay(flags, isNewAvailable);
}

bool WeeklyStrip::ButtonOpens(const Flags& flags, bool isNewAvailable, int nextDayPuzzle,
                              int lastPlayedWeeklyPuzzle) {
    if (isNewAvailable) return lastPlayedWeeklyPuzzle < 7;
    // Reached only when no new puzzle is open, so the catch-up search is told false and can report
    // a missed day.
    if (CatchUpDay(flags, false)) return true;
    return nextDayPuzzle == 1 && lastPlayedWeeklyPuzzle < 7;
}

std::string WeeklyStrip::CountdownText(double remainingSeconds) {
    return WeeklySchedule::CountdownText(remainingSeconds);
}

float WeeklyStrip::BarWidth(int currentDay) {
    // From day 5 on the bar counts one extra step of 40: day 4 gives 160, day 5 gives 240.
    return 40.0f * static_cast<float>(currentDay > 4 ? currentDay + 1 : currentDay);
}

}  // namespace game
