#pragma once
// Whether today's daily reward is still to be taken. A "day" is a calendar day of the device's local
// clock, read through engine::Clock, so a player who sets the clock ahead gets the next day's reward
// early: the check trusts the device, as the weekly wait does.

#include <optional>

#include "base/Singleton.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

namespace game {

class DailyRewardManager final : public Singleton<DailyRewardManager> {
public:
    static constexpr char kDayKey[] = "LastDailyRewardCollectedDay";
    static constexpr char kYearKey[] = "LastDailyRewardCollectedYear";

    // The day rule on its own: a first reward, a later day of the year, or a later year.
    [[nodiscard]] static bool IsNewDay(const engine::DateTime& today, std::optional<int> collectedDay,
                                       int collectedYear);

    bool isDailyRewardAvailable = false;

    void OnEnable() override;
    void OnDisable() override;

    // Looks at the clock again; a reward found available stays so until it is taken.
    void CheckForDailyReward();
    // Today's reward is taken: the flag drops and today is stored.
    void DailyRewardCollected();
    bool DailyRewardAvailable() const { return isDailyRewardAvailable; }

private:
    engine::Subscription pause_;
};

}  // namespace game
