/*
 * Synthesises two short clips from decaying sine waves, each built on its first request and then
 * shared by later callers.
 */
#include "hud/countdown/CountdownSounds.h"

#include <algorithm>
#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::countdown_sounds {

namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

std::shared_ptr<engine::AudioClip> TickLoop() {
    static std::shared_ptr<engine::AudioClip> clip = SynthesisedClip("CountdownTick", 1.0f, [](float t) {
        // By 40 ms the decay has fallen to about 0.008, so cutting to silence makes no click.
        if (t > 0.04f) return 0.0f;
        return 0.6f * std::exp(-t * 120) * std::sin(kTwoPi * 1800 * t);
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> LevelFailed() {
    static std::shared_ptr<engine::AudioClip> clip = SynthesisedClip("LevelFailed", 0.9f, [](float t) {
        const float notes[] = {523.25f, 440.0f, 349.23f};
        // The cap keeps t = 0.9, which would give 3, inside the array. At 0.65 this is note 2,
        // 0.05 s in.
        const int n = std::min(2, static_cast<int>(t / 0.3f));
        const float local = t - 0.3f * static_cast<float>(n);
        return 0.45f * std::exp(-local * 6) * std::sin(kTwoPi * notes[n] * local);
    });
    return clip;
}

}  // namespace game::countdown_sounds
