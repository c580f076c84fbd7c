#pragma once
// Whether a daily puzzle was collected on an earlier day of the year than today, kept as the day of
// the year and the year of the last collection. Nothing in the game reads it yet.

#include "base/Singleton.h"
#include "engine/time/DateTime.h"

namespace game {

class DailyChallengeManager final : public Singleton<DailyChallengeManager> {
public:
    bool isDailyChallengeAvailable = false;

    void OnEnable() override { CheckForDailyReward(); }

    void CheckForDailyReward();
    [[nodiscard]] static engine::DateTime GetCurrentDate();
    [[nodiscard]] bool DailyChallengeAvailable() const { return isDailyChallengeAvailable; }
    void DailyChallengeCollected();

    // The rule on its own: a first collection, a later day of the year, or a later year.
    [[nodiscard]] static bool AvailableOn(const engine::DateTime& today, bool collectedBefore, int lastDay,
                                          int lastYear);
};

}  // namespace game
