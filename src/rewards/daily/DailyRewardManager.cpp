/*
 * Keeps a flag saying whether the daily reward can be taken, checked on enable and on each return
 * from pause, and stores the day of collection when it is.
 */
#include "rewards/daily/DailyRewardManager.h"

#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "frame/orientation/OrientationDetector.h"

namespace game {

// With day 365 of one year stored, day 1 of the next gives 1 - 365 = -364, so only the year test
// opens the reward.
bool DailyRewardManager::IsNewDay(const engine::DateTime& today, std::optional<int> collectedDay,
                                  int collectedYear) {
    if (!collectedDay) return true;
    // A clock moved back keeps the reward closed until the stored day has passed or the year moves on.
    return today.DayOfYear() - *collectedDay >= 1 || today.Year() > collectedYear;
}

void DailyRewardManager::OnEnable() {
    pause_ = OrientationDetector::OnApplicationPauseEvent.Subscribe([this](bool paused) {
        if (!paused) CheckForDailyReward();
    });
    CheckForDailyReward();
}

void DailyRewardManager::OnDisable() {
    pause_.Reset();
}

void DailyRewardManager::CheckForDailyReward() {
    std::optional<int> day;
    // An absent key leaves day empty, which IsNewDay treats as a first reward.
    if (engine::Prefs::HasKey(kDayKey)) day = engine::Prefs::GetInt(kDayKey, 0);
    const int year = engine::Prefs::GetInt(kYearKey, 1);
    // The check only raises the flag; DailyRewardCollected is what lowers it.
    if (IsNewDay(engine::Clock::Now(), day, year)) isDailyRewardAvailable = true;
}

void DailyRewardManager::DailyRewardCollected() {
    isDailyRewardAvailable = false;
    const engine::DateTime today = engine::Clock::Now();
    engine::Prefs::SetInt(kDayKey, today.DayOfYear());
    engine::Prefs::SetInt(kYearKey, today.Year());
}

}  // namespace game
