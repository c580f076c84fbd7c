// The daily puzzle's 24-hour window: opened on the first call of a run without one, closed (its
// keys removed) once more than a day has passed, on the steady UTC clock so a changed device clock
// neither ends nor stretches it.

#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "profile/UserProfile.h"

namespace game {

namespace {
constexpr double kWindowSeconds = 86400;
}

void UserProfile::Daily_Puzzle_timer() {
    using engine::Prefs;
    if (Prefs::HasKey("Dailypuzzle_Timer")) {
        const auto started = engine::DateTime::ParseGeneral(Prefs::GetString("Dailypuzzle_Timer", ""));
        // A stamp that does not read as a time would hold the window open for ever; it counts as over.
        DpEnableTime =
            started ? (engine::Clock::SteadyUtcNow() - *started).TotalSeconds() : kWindowSeconds + 1;
        if (DpEnableTime > kWindowSeconds) {
            for (const char* key :
                 {"DailyPuzzleLastPlayedMode", "Dailypuzzle_Timer", "NewDailyPuzlePopUp", "CoinUsed"})
                Prefs::DeleteKey(key);
            Prefs::SetInt("Remaining1hour_Dp", 0);
        }
        return;
    }
    Prefs::SetInt("NewDailyPuzlePopUp", 0);
    Prefs::SetInt("CoinUsed", 0);
    Prefs::SetString("Dailypuzzle_Timer", engine::Clock::SteadyUtcNow().ToGeneralString());
    if (!Prefs::HasKey("Remaining1hour_Dp")) Prefs::SetInt("Remaining1hour_Dp", 0);
}

}  // namespace game
