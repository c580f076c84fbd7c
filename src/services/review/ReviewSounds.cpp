/*
 * Builds two short sounds from formulas of the time t in seconds. Each function keeps its clip in
 * a static local, so the first call makes it and later calls share it.
 */
#include "services/review/ReviewSounds.h"

#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::review_sounds {

std::shared_ptr<engine::AudioClip> Claim() {
    static const auto clip = SynthesisedClip("ReviewClaim", 0.6f, [](float t) {
        const float first = synth::Struck(t, 0.0f, 880.0f, 9.0f, 0.3f);
        const float second = synth::Struck(t, 0.09f, 1318.5f, 6.0f, 0.25f);
        return (first + second) * 0.22f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> GiftOpen() {
    static const auto clip = SynthesisedClip("ReviewGiftOpen", 1.4f, [](float t) {
        // A soft thump as the lid gives, then a sparkle climbing a pentatonic run.
        const float thump = t < 0.15f ? synth::Tone(90.0f - 200.0f * t, t) * (1 - t / 0.15f) * 0.5f : 0.0f;
        // Each note starts 0.07 after the one before, the last at 0.12 + 4 * 0.07 = 0.40.
        const float notes[] = {587.33f, 659.25f, 783.99f, 880.0f, 1174.66f};
        float sparkle = 0;
        for (int i = 0; i < 5; ++i)
            sparkle += synth::Struck(t, 0.12f + 0.07f * static_cast<float>(i), notes[i], 4.0f, 0.2f);
        // Enters at 0.5, an octave above the last note (2 * 1174.66), and fades exponentially.
        const float shimmer =
            t > 0.5f ? synth::Tone(2349.3f, t) * std::exp(-(t - 0.5f) * 3.0f) * 0.05f : 0.0f;
        return thump * 0.4f + sparkle * 0.15f + shimmer;
    });
    return clip;
}

}  // namespace game::review_sounds
