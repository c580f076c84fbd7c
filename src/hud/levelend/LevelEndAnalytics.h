#pragma once
// The level-complete popup's analytics events. Nothing goes out while the analytics service is not up.

#include <string_view>

#include "base/ProfileEnums.h"

namespace game::levelend_analytics {

void Orientation(bool landscape);
// The completed level under the mode's label; nothing outside the single-player modes.
void LevelCompleted(GameModes mode, int levelNo, bool joystick);
void GiftClaimed(std::string_view tier);
void GiftInfo();
void LevelFeedback(std::string_view difficulty, std::string_view modeLabel, int levelNo);
void WatchedVideo(std::string_view location);

}  // namespace game::levelend_analytics
