#pragma once
// One session of play: which one it is, overall and within the day, how long the previous one lasted
// and how long the app was away before it began. Replaced at every new session.

#include <chrono>

namespace game {

using TimeSpan = std::chrono::duration<double>;  // seconds

struct SessionInfo {
    int currentSessionCount = 0;
    int sessionCountOfDay = 0;
    TimeSpan lastSessionLength{0};
    bool isFreshLaunchSession = false;
    TimeSpan sessionBackgroundDuration{0};
};

}  // namespace game
