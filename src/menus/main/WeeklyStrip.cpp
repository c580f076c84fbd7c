#include "menus/main/WeeklyStrip.h"

#include <cmath>
#include <cstdio>

namespace game {

WeeklyStrip::Flags WeeklyStrip::ParsePlayed(std::string_view text) {
    Flags flags{};
    if (text.size() != 13) return flags;
    Flags read{};
    for (std::size_t day = 0; day < 7; ++day) {
        const char flag = text[day * 2];
        if ((flag != '0' && flag != '1') || (day < 6 && text[day * 2 + 1] != '_')) return flags;
        read[day] = flag == '1';
    }
    return read;
}

int WeeklyStrip::PlayedCount(const Flags& flags) {
    int count = 0;
    for (const bool played : flags) count += played ? 1 : 0;
    return count;
}

std::optional<int> WeeklyStrip::CatchUpDay(const Flags& flags, bool isNewAvailable) {
    if (isNewAvailable) return std::nullopt;
    int firstOpen = -1, lastPlayed = -1;
    for (int day = 0; day < 7; ++day) {
        if (!flags[static_cast<std::size_t>(day)] && firstOpen < 0) firstOpen = day;
        if (flags[static_cast<std::size_t>(day)]) lastPlayed = day;
    }
    if (firstOpen < 0 || lastPlayed < 0 || firstOpen > lastPlayed) return std::nullopt;
    return firstOpen + 1;
}

bool WeeklyStrip::ButtonOpens(const Flags& flags, bool isNewAvailable, int nextDayPuzzle,
                              int lastPlayedWeeklyPuzzle) {
    if (isNewAvailable) return lastPlayedWeeklyPuzzle < 7;
    if (CatchUpDay(flags, false)) return true;
    return nextDayPuzzle == 1 && lastPlayedWeeklyPuzzle < 7;
}

std::string WeeklyStrip::CountdownText(double remainingSeconds) {
    const double whole = std::trunc(remainingSeconds);
    if (whole < 0) return {};
    const auto seconds = static_cast<long long>(whole);
    char text[32];
    std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return text;
}

float WeeklyStrip::BarWidth(int currentDay) {
    return 40.0f * static_cast<float>(currentDay > 4 ? currentDay + 1 : currentDay);
}

}  // namespace game
