#include "hud/levelend/LevelEndAnalytics.h"

#include <string>

#include "engine/services/AnalyticsRecorder.h"
#include "hud/levelend/LevelCompleteRules.h"
#include "profile/UserProfile.h"
#include "services/FirebaseController.h"

namespace game::levelend_analytics {

namespace {

using engine::AnalyticsRecorder;

bool Ready() {
    return FirebaseController::IsServiceReady();
}

}  // namespace

void Orientation(bool landscape) {
    if (!Ready()) return;
    AnalyticsRecorder::LogEvent("levelcomplete_orientation",
                                {{"orientation", landscape ? "Landscape" : "Portrait"}});
}

void LevelCompleted(GameModes mode, int levelNo, bool joystick) {
    if (!Ready()) return;
    const std::string level = std::to_string(levelNo);
    const std::string_view label = LevelEndModeLabel(mode);
    if (!label.empty())
        AnalyticsRecorder::LogEvent("level_completed", {{"mode", std::string(label)}, {"level", level}});
    const int current = UserProfile::CurrentLevel();
    if (mode == GameModes::ClassicMode && (current == 10 || current == 15 || current == 20))
        AnalyticsRecorder::LogEvent("classic_milestone", {{"level", level}});
    AnalyticsRecorder::SetUserProperty("Levelcomplete", level);
    AnalyticsRecorder::SetUserProperty("player_input_type", joystick ? "joystick" : "swipe");
    if (levelNo == 1) AnalyticsRecorder::LogEvent("first_level_played");
}

void GiftClaimed(std::string_view tier) {
    if (!Ready() || tier.empty()) return;
    AnalyticsRecorder::LogEvent("gift_claim", {{"screen", "levelcomplete"}, {"tier", std::string(tier)}});
}

void GiftInfo() {
    if (!Ready()) return;
    AnalyticsRecorder::LogEvent("gift_info", {{"screen", "levelcomplete"}});
}

void LevelFeedback(std::string_view difficulty, std::string_view modeLabel, int levelNo) {
    if (!Ready() || modeLabel.empty()) return;
    AnalyticsRecorder::LogEvent("level_feedback", {{"difficulty", std::string(difficulty)},
                                                   {"mode", std::string(modeLabel)},
                                                   {"level", std::to_string(levelNo)}});
}

void WatchedVideo(std::string_view location) {
    FirebaseController::analytics.LogWatchVideoOtherLocationEvent(location);
}

}  // namespace game::levelend_analytics
