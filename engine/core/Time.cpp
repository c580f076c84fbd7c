/*
 * Gives the frame clock's shared values their storage. The starting values stand both here and in
 * Reset, so a changed default has to change in both places.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::time = 0;
float Time::unscaledTime = 0;
float Time::realtimeSinceStartup = 0;
float Time::timeScale = 1;
int Time::frameCount = 0;
float Time::maximumDeltaTime = 1.0f / 3.0f;

void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    time = 0;
    unscaledTime = 0;
    realtimeSinceStartup = 0;
    timeScale = 1;
    frameCount = 0;
    maximumDeltaTime = 1.0f / 3.0f;
}

}  // namespace engine
