#pragma once
// The week of the weekly challenge as the weekly screen and the main menu's strip both run it: the
// start of the week state and of the 24-hour wait, the countdown tick, the missed day, the day on
// show, the record of a won day and the move to the next week's puzzle. State lives in the
// preferences; the week rules themselves are the profile's (WeeklyLevelManage).

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace game {

class UserProfile;

class WeeklySchedule {
public:
    WeeklySchedule() = delete;

    using Flags = std::array<bool, 7>;
    static constexpr double kWaitSeconds = 86400;
    static constexpr int kDays = 7;
    // The day whose coins are still to be paid, set when a day is first won.
    static constexpr char kRewardDueKey[] = "WeeklyRewardDueDay";

    // The clock the weekly keys are written in.
    static engine::DateTime Now();

    // Seven "0"/"1" flags joined by "_", day 1 first; anything else reads as no day won.
    [[nodiscard]] static Flags ParseFlags(std::string_view text);
    [[nodiscard]] static std::string FlagsText(const Flags& flags);
    [[nodiscard]] static Flags ReadFlags();

    // Where the weeks' files are: whether week n is there, and how to locate the current week again.
    struct WeekFiles {
        std::function<bool(int week)> present;
        std::function<void()> relocate;
    };

    struct Started {
        engine::DateTime oldDate;  // start of the running wait
        bool isNewAvailable = true;
        bool weekAdvanced = false;
    };
    // Runs the week rules (once more when they dropped the week start, which begins the next week).
    // A finished week that ends moves "WeeklyChallengeProgress" on when the next week's files are
    // present.
    static Started StartTimer(UserProfile& profile, const engine::DateTime& now, const WeekFiles* files);

    struct Tick {
        std::string text;
        bool dayOpened = false;  // the wait ran out: "NextDayPuzzle" is 0 again
    };
    static Tick DP24HoursTimer(const engine::DateTime& oldDate, const engine::DateTime& now);
    // "05h 03m 09s" for what is left of the wait; empty once it has run out.
    [[nodiscard]] static std::string CountdownText(double remainingSeconds);

    // The first unwon day (1 to 7) when a won day follows it; none while the current day is new.
    [[nodiscard]] static std::optional<int> MissedDay(const Flags& flags, bool isNewAvailable);
    // The day (1 to 7) whose groups are on show: the current day while it is new, else the missed
    // day when there is one, else the current day.
    [[nodiscard]] static int PickDay(const Flags& flags, int lastPlayedWeeklyPuzzle, bool isNewAvailable);

    // Day `day` was won at `now`: its flag is set, the day counter reaches it (never moving back for a
    // missed day played late), and the wait before the next day begins, with early play allowed. A day
    // won for the first time leaves its reward due.
    static void RecordWonDay(int day, const engine::DateTime& now);
};

}  // namespace game
