#include "hud/levelend/LevelEndSounds.h"

#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::levelend_sounds {

std::shared_ptr<engine::AudioClip> GiftBarPop() {
    // A quick upward sweep: the box popping out of the bar.
    static const auto clip = SynthesisedClip("GiftBarPop", 0.18f, [](float t) {
        const float pitch = 420 + 1800 * t;
        return synth::Tone(pitch, t) * std::exp(-t * 14) * 0.4f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> CoinCollect() {
    // Three bright pings, one per handful of coins arriving.
    static const auto clip = SynthesisedClip("CoinCollect", 0.42f, [](float t) {
        return synth::RisingPings(t, 0.14f, 1568, 200, 30, 0.4f) * 0.28f;
    });
    return clip;
}

}  // namespace game::levelend_sounds
