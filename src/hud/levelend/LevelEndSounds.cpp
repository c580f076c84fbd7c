#include "hud/levelend/LevelEndSounds.h"

#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::levelend_sounds {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

std::shared_ptr<engine::AudioClip> GiftBarPop() {
    // A quick upward sweep: the box popping out of the bar.
    static const auto clip = SynthesisedClip("GiftBarPop", 0.18f, [](float t) {
        const float pitch = 420 + 1800 * t;
        return std::sin(2 * kPi * pitch * t) * std::exp(-t * 14) * 0.4f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> CoinCollect() {
    // Three bright pings, one per handful of coins arriving.
    static const auto clip = SynthesisedClip("CoinCollect", 0.42f, [](float t) {
        const float local = std::fmod(t, 0.14f);
        const float pitch = 1568 + 200 * std::floor(t / 0.14f);
        return (std::sin(2 * kPi * pitch * local) + 0.4f * std::sin(4 * kPi * pitch * local)) *
               std::exp(-local * 30) * 0.28f;
    });
    return clip;
}

}  // namespace game::levelend_sounds
