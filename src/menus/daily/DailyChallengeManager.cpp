#include "menus/daily/DailyChallengeManager.h"

#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"

namespace game {

namespace {
constexpr char kDayKey[] = "LastDailyChallengeCollectedDay";
constexpr char kYearKey[] = "LastDailyChallengeCollectedYear";
}  // namespace

engine::DateTime DailyChallengeManager::GetCurrentDate() {
    return engine::Clock::Now();
}

bool DailyChallengeManager::AvailableOn(const engine::DateTime& today, bool collectedBefore, int lastDay,
                                        int lastYear) {
    return !collectedBefore || today.DayOfYear() > lastDay || today.Year() > lastYear;
}

void DailyChallengeManager::CheckForDailyReward() {
    // Never cleared here: only a collection takes the flag back.
    if (AvailableOn(GetCurrentDate(), engine::Prefs::HasKey(kDayKey), engine::Prefs::GetInt(kDayKey, 1),
                    engine::Prefs::GetInt(kYearKey, 1)))
        isDailyChallengeAvailable = true;
}

void DailyChallengeManager::DailyChallengeCollected() {
    isDailyChallengeAvailable = false;
    const engine::DateTime today = GetCurrentDate();
    engine::Prefs::SetInt(kDayKey, today.DayOfYear());
    engine::Prefs::SetInt(kYearKey, today.Year());
}

}  // namespace game
