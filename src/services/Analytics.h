#pragma once
// The analytics events of the game. Nothing is reported until the analytics service is ready.

#include <string_view>

#include "base/ProfileEnums.h"

namespace game {

class Analytics {
public:
    void SetUserProperty(std::string_view property, std::string_view value) const;
    void LogVirtualCurrencySpent(std::string_view currency, std::string_view item, long value) const;
    // Each level number is reported once per mode, in rising order.
    void LevelStart_Common(int LeveNumber, GameModes mode) const;
    void LevelEnd_Common(int LeveNumber, GameModes mode) const;
    // modesPlayed: "classic", "enemy", "slippery", "trap", "multiplayer" or "hard".
    void LogModePlayedEvent(std::string_view modesPlayed) const;
    void LogPowerUsedEvent(std::string_view power, std::string_view mode, int levelNo) const;
    void TutorialStart() const;
    void TutorialEnd() const;
    void LevelUpEvent(int /*LeveNumber*/) const {}
    // Rewarded videos watched outside their usual screens, by the place ("free_coin_purchasescreen").
    void LogWatchVideoOtherLocationEvent(std::string_view location) const;
    void LogWatchvideoGameplayComboEvent() const;

    // The mode's name as events and keys carry it ("ClassicMode").
    static std::string_view ModeName(GameModes mode);
};

}  // namespace game
