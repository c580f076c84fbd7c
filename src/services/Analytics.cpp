#include "services/Analytics.h"

#include <string>

#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Prefs.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

bool Ready() {
    return FirebaseController::IsServiceReady();
}

// Reports a level once per mode: only a number above the highest one reported so far goes out.
void LogLevelOnce(const std::string& keyPrefix, const std::string& eventPrefix, int levelNumber,
                  GameModes mode) {
    if (!Ready()) return;
    const std::string modeName(Analytics::ModeName(mode));
    const std::string key = keyPrefix + modeName;
    if (engine::Prefs::GetInt(key, 0) >= levelNumber) return;
    engine::Prefs::SetInt(key, levelNumber);
    engine::AnalyticsRecorder::LogEvent(eventPrefix + modeName,
                                        {{"level_name", "Level-" + std::to_string(levelNumber)}});
}

void LogOncePerPlayer(const char* key, const char* eventName) {
    if (!Ready() || engine::Prefs::GetInt(key, 0) != 0) return;
    engine::Prefs::SetInt(key, 1);
    engine::AnalyticsRecorder::LogEvent(eventName);
}

}  // namespace

std::string_view Analytics::ModeName(GameModes mode) {
    return GameModesName(mode);
}

void Analytics::SetUserProperty(std::string_view property, std::string_view value) const {
    if (!Ready()) return;
    engine::AnalyticsRecorder::SetUserProperty(property, value);
}

void Analytics::LogVirtualCurrencySpent(std::string_view currency, std::string_view item, long value) const {
    if (!Ready()) return;
    engine::AnalyticsRecorder::LogEvent("spend_virtual_currency",
                                        {{"virtual_currency_name", std::string(currency)},
                                         {"item_name", std::string(item)},
                                         {"value", std::to_string(value)}});
}

void Analytics::LevelStart_Common(int LeveNumber, GameModes mode) const {
    LogLevelOnce("LevelStart_Common", "level_start_", LeveNumber, mode);
}

void Analytics::LevelEnd_Common(int LeveNumber, GameModes mode) const {
    LogLevelOnce("LevelEnd_Common", "level_complete_", LeveNumber, mode);
}

void Analytics::LogModePlayedEvent(std::string_view modesPlayed) const {
    if (!Ready()) return;
    engine::AnalyticsRecorder::LogEvent("mode_played", {{"mode", std::string(modesPlayed)}});
}

void Analytics::LogPowerUsedEvent(std::string_view power, std::string_view mode, int levelNo) const {
    if (!Ready()) return;
    engine::AnalyticsRecorder::LogEvent("power_used_" + std::string(power),
                                        {{std::string(mode), "level-" + std::to_string(levelNo)}});
}

void Analytics::TutorialStart() const {
    LogOncePerPlayer("TutorialBegin", "tutorial_begin");
}

void Analytics::TutorialEnd() const {
    LogOncePerPlayer("TutorialEnd", "tutorial_complete");
}

void Analytics::LogWatchVideoOtherLocationEvent(std::string_view location) const {
    if (!Ready()) return;
    engine::AnalyticsRecorder::LogEvent("watchvideo_other_location", {{"location", std::string(location)}});
}

void Analytics::LogWatchvideoGameplayComboEvent() const {
    if (!Ready()) return;
    engine::AnalyticsRecorder::LogEvent("watchvideo_gameplay_combo");
}

}  // namespace game
