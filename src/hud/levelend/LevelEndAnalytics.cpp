/*
 * Reports what happens at a level's end to the analytics service, one function per kind of event.
 * No state is kept here; the events come from the arguments, apart from the completed level, which
 * also reads the profile's current level.
 */
#include "hud/levelend/LevelEndAnalytics.h"

#include <string>

#include "hud/levelend/LevelCompleteRules.h"
#include "profile/UserProfile.h"
#include "services/FirebaseController.h"

namespace game::levelend_analytics {

// Every report goes through the analytics wrappers, which drop it while the service is not ready.

void Orientation(bool landscape) {
    FirebaseController::analytics->LogOrientationEvent(landscape ? "Landscape" : "Portrait");
}

void LevelCompleted(GameModes mode, int levelNo, bool joystick) {
    const Analytics& events = *FirebaseController::analytics.operator->();
    const std::string_view label = LevelEndModeLabel(mode);
    // An empty label skips just this event; the user properties below are set for every mode.
    if (!label.empty()) events.LogLevelCompletedEvent(label, levelNo);
    const int current = UserProfile::CurrentLevel();
    // The milestone is tested on the profile's current level, not on levelNo: a classic win
    // reported while the profile stands at 15 sends 15, at 16 nothing.
    if (mode == GameModes::ClassicMode && (current == 10 || current == 15 || current == 20))
        events.LogClassicLevelCompleteEvent(current);
    events.SetUserProperty("Levelcomplete", std::to_string(levelNo));
    events.SetUserProperty("player_input_type", joystick ? "joystick" : "swipe");
    if (levelNo == 1) events.LogFirstLevelPlayedEvent();
}

void GiftClaimed(std::string_view tier) {
    // A claim without a tier name is not reported.
    if (tier.empty()) return;
    FirebaseController::analytics->LogGiftClaimEvent("levelcomplete", tier);
}

void GiftInfo() {
    FirebaseController::analytics->LogGiftInfoClickedEvent();
}

void LevelFeedback(std::string_view difficulty, std::string_view modeLabel, int levelNo) {
    if (modeLabel.empty()) return;
    FirebaseController::analytics->LogLevelFeedbackEvent(difficulty, modeLabel, levelNo);
}

void WatchedVideo(std::string_view location) {
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent(location);
}

}  // namespace game::levelend_analytics
