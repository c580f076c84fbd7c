#pragma once
// One session of play: which one it is, overall and within the day, how long the previous one lasted
// and how long the app was away before it began. Replaced at every new session.

#include "engine/time/TimeSpan.h"

namespace game {

struct SessionInfo {
    int currentSessionCount = 0;
    int sessionCountOfDay = 0;
    engine::TimeSpan lastSessionLength;
    bool isFreshLaunchSession = false;
    engine::TimeSpan sessionBackgroundDuration;
};

}  // namespace game
