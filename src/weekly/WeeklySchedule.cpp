/*
 * Keeps the weekly challenge's progress in stored preferences: which days are won, how long until
 * the next one opens, and which week is running. RecordWonDay starts a wait, DP24HoursTimer counts
 * it down and opens the next day, and StartTimer picks both up again and may move on to the next
 * week. MissedDay and PickDay choose the day from flags and counters passed in. Days are numbered
 * from 1, while the flag array starts at 0.
 */
#include "weekly/WeeklySchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Constants.h"
#include "base/StoredTime.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::Prefs;

// RecordWonDay keeps the highest day won under kLastPlayedKey, not the latest. kNextDayKey is 1
// during a wait and 0 once a day is open; when absent it reads as 0.
constexpr const char* kPlayedKey = "TotalWeeklyPuzzlePlayed";
constexpr const char* kWeekStartKey = "WeeklyLevelDateTime";
constexpr const char* kWaitKey = "WeeklyDaypuzzle_Timer";
constexpr const char* kLastPlayedKey = "LastPlayedWeeklyPuzzle";
constexpr const char* kNextDayKey = "NextDayPuzzle";
constexpr const char* kWeekKey = "WeeklyChallengeProgress";

// Without a way to ask for the next week, or when it is not present, nothing is stored. The new
// number is saved before relocate runs, so a lookup there by this key sees the new week.
void AdvanceWeek(const WeeklySchedule::WeekFiles& files) {
    const int next = Prefs::GetInt(kWeekKey, 1) + 1;
    if (!files.present || !files.present(next)) {
        engine::Log::Info("weekly: week " + std::to_string(next) + " is not here yet; the week stays");
        return;
    }
    Prefs::SetInt(kWeekKey, next);
    if (files.relocate) files.relocate();
}

}  // namespace

// The wait is a difference between two times, so its start and its end should both come from here;
// mixing local time and UTC would shift it by the zone offset.
engine::DateTime WeeklySchedule::Now() {
    return Constants::IsLocalTime ? engine::Clock::Now() : engine::Clock::SteadyUtcNow();
}

// All or nothing: text of the wrong length or with one wrong character yields seven days not won.
// "1_0_1_0_0_0_0" marks days 1 and 3.
WeeklySchedule::Flags WeeklySchedule::ParseFlags(std::string_view text) {
    Flags flags{};
    if (text.size() != 2 * kDays - 1) return flags;
    Flags read{};
    for (std::size_t day = 0; day < kDays; ++day) {
        const char flag = text[day * 2];
        // The last digit has no separator after it; testing the day first keeps the index inside
        // the text.
        if ((flag != '0' && flag != '1') || (day < kDays - 1 && text[day * 2 + 1] != '_')) return flags;
        read[day] = flag == '1';
    }
    return read;
}

std::string WeeklySchedule::FlagsText(const Flags& flags) {
    std::string text;
    for (std::size_t day = 0; day < kDays; ++day) {
        if (day > 0) text += '_';
        text += flags[day] ? '1' : '0';
    }
    return text;
}

WeeklySchedule::Flags WeeklySchedule::ReadFlags() {
    return ParseFlags(Prefs::GetString(kPlayedKey, "0_0_0_0_0_0_0"));
}

WeeklySchedule::Started WeeklySchedule::StartTimer(UserProfile& profile, const engine::DateTime& now,
                                                   const WeekFiles* files) {
    Started started;
    // Taken before WeeklyLevelManage, since the test below needs to know whether a start was
    // stored before that call.
    const bool hadWeek = Prefs::HasKey(kWeekStartKey);
    profile.WeeklyLevelManage();
    if (Prefs::GetString(kWeekStartKey, "").empty()) {
        // Only a week whose seven days were played ends with its start dropped and a counter past 6;
        // a week that never began restarts the same puzzle.
        if (hadWeek && Prefs::GetInt(kLastPlayedKey, 0) > kDays - 1 && files) {
            // AdvanceWeek returns nothing, so comparing the stored number before and after shows
            // whether the week moved.
            const int before = Prefs::GetInt(kWeekKey, 1);
            AdvanceWeek(*files);
            started.weekAdvanced = Prefs::GetInt(kWeekKey, 1) != before;
        }
        profile.WeeklyLevelManage();
    }
    // A start that is missing or does not read as a time counts from now: a full wait.
    started.oldDate = StoredTime::ReadGeneral(kWaitKey).value_or(now);
    started.isNewAvailable = Prefs::GetInt(kNextDayKey, 0) == 0;
    return started;
}

// Running out also writes the preference, so the day stays open after a restart.
WeeklySchedule::Tick WeeklySchedule::DP24HoursTimer(const engine::DateTime& oldDate,
                                                    const engine::DateTime& now) {
    Tick tick;
    tick.text = CountdownText(kWaitSeconds - (now - oldDate).TotalSeconds());
    if (tick.text.empty()) {
        Prefs::SetInt(kNextDayKey, 0);
        tick.dayOpened = true;
        tick.text = "00:00:00";
    }
    return tick;
}

std::string WeeklySchedule::CountdownText(double remainingSeconds) {
    const double whole = std::trunc(remainingSeconds);
    // Truncation makes -0.5 count as 0, so the text turns empty only from a full second past the
    // end. The negated test also catches NaN.
    if (!(whole >= 0)) return {};
    // A clock set far back would leave more than a day; the wait never shows more than it holds.
    const auto seconds = static_cast<long long>(std::min(whole, 1e9));
    // Hours do not wrap at 24: 3725.9 seconds give "01h 02m 05s" and 90000 give "25h 00m 00s".
    char text[40];
    std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return text;
}

std::optional<int> WeeklySchedule::MissedDay(const Flags& flags, bool isNewAvailable) {
    if (isNewAvailable) return std::nullopt;
    int firstOpen = -1, lastWon = -1;
    for (int day = 0; day < kDays; ++day) {
        const bool won = flags[static_cast<std::size_t>(day)];
        if (!won && firstOpen < 0) firstOpen = day;
        if (won) lastWon = day;
    }
    // A day is missed only when a later one is won. Flags 1_0_1_0_0_0_0 give day 2; 1_1_0_0_0_0_0
    // give none, as the first open day lies after the last win.
    if (firstOpen < 0 || lastWon < 0 || firstOpen > lastWon) return std::nullopt;
    return firstOpen + 1;
}

int WeeklySchedule::PickDay(const Flags& flags, int lastPlayedWeeklyPuzzle, bool isNewAvailable) {
    if (!isNewAvailable) {
        if (const auto missed = MissedDay(flags, false)) return *missed;
    }
    // The highest won day, counted from 1, is also the index of the day after it: 2 gives day 3.
    // The clamp keeps 7 at day 7.
    return std::clamp(lastPlayedWeeklyPuzzle, 0, kDays - 1) + 1;
}

void WeeklySchedule::RecordWonDay(int day, const engine::DateTime& now) {
    if (day < 1 || day > kDays) {
        engine::Log::Warning("weekly: day " + std::to_string(day) + " is no day of the week");
        return;
    }
    Flags flags = ReadFlags();
    // The day's coins are due only for a day not won before; the level-complete screen pays them.
    if (!flags[static_cast<std::size_t>(day - 1)]) Prefs::SetInt(kRewardDueKey, day);
    flags[static_cast<std::size_t>(day - 1)] = true;
    Prefs::SetString(kPlayedKey, FlagsText(flags));
    // Winning a missed day 2 after day 4 leaves the counter at 4.
    Prefs::SetInt(kLastPlayedKey, std::max(Prefs::GetInt(kLastPlayedKey, 0), day));
    StoredTime::WriteGeneral(kWaitKey, now);
    Prefs::SetInt(kNextDayKey, 1);
}

}  // namespace game
