#pragma once
// The frame clock. The loop owns it and is the only writer; tests step the loop, never sleep.

namespace engine {

class Time {
public:
    static float deltaTime;             // scaled seconds of the current frame
    static float unscaledDeltaTime;     // seconds of the current frame, whatever the time scale
    static float time;                  // scaled seconds since start-up at the start of this frame
    static float unscaledTime;          // unscaled seconds since start-up at the start of this frame
    static float realtimeSinceStartup;  // real seconds since start-up; runs while the game is paused
    static float timeScale;             // 0 pauses game time
    static int frameCount;              // frames started so far
    static float maximumDeltaTime;      // a longer real frame is counted as this long

    static void Reset();
};

}  // namespace engine
