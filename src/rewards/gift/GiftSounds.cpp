#include "rewards/gift/GiftSounds.h"

#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::gift_sounds {

std::shared_ptr<engine::AudioClip> GiftOpening() {
    // A drum-roll rumble that breaks into a rising major arpeggio as the lid flies off.
    static const auto clip = SynthesisedClip("GiftOpening", 1.6f, [](float t) {
        if (t < 0.7f) {
            const float roll = synth::Tone(110, t) * (0.5f + 0.5f * synth::Tone(18, t));
            return roll * 0.18f * (t / 0.7f);
        }
        const float local = t - 0.7f;
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        float wave = 0;
        for (int i = 0; i < 4; ++i)
            wave += synth::Struck(local, 0.09f * static_cast<float>(i), notes[i], 3.5f);
        return wave * 0.16f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> CoinFlight() {
    // Quick bright ticks, a coin landing on each.
    static const auto clip = SynthesisedClip(
        "GiftCoinFlight", 0.5f, [](float t) { return synth::RisingPings(t, 0.055f, 1760, 90, 60) * 0.25f; });
    return clip;
}

}  // namespace game::gift_sounds
