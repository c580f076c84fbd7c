#include "rewards/gift/GiftSounds.h"

#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::gift_sounds {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

std::shared_ptr<engine::AudioClip> GiftOpening() {
    // A drum-roll rumble that breaks into a rising major arpeggio as the lid flies off.
    static const auto clip = SynthesisedClip("GiftOpening", 1.6f, [](float t) {
        if (t < 0.7f) {
            const float roll = std::sin(2 * kPi * 110 * t) * (0.5f + 0.5f * std::sin(2 * kPi * 18 * t));
            return roll * 0.18f * (t / 0.7f);
        }
        const float local = t - 0.7f;
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        float wave = 0;
        for (int i = 0; i < 4; ++i) {
            const float start = 0.09f * static_cast<float>(i);
            if (local < start) break;
            const float n = local - start;
            wave += std::sin(2 * kPi * notes[i] * n) * std::exp(-n * 3.5f);
        }
        return wave * 0.16f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> CoinFlight() {
    // Quick bright ticks, a coin landing on each.
    static const auto clip = SynthesisedClip("GiftCoinFlight", 0.5f, [](float t) {
        const float local = std::fmod(t, 0.055f);
        const float pitch = 1760 + 90 * std::floor(t / 0.055f);
        return std::sin(2 * kPi * pitch * local) * std::exp(-local * 60) * 0.25f;
    });
    return clip;
}

}  // namespace game::gift_sounds
