#include "hud/HudSounds.h"

#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::hud_sounds {

std::shared_ptr<engine::AudioClip> SwitchClick() {
    constexpr float kSeconds = 1.0f / 12;  // about 80 ms
    static const auto clip = SynthesisedClip("SwitchClick", kSeconds, [](float t) {
        // Two quick notes a fifth apart, each fading out.
        const bool second = t > 0.5f * kSeconds;
        const float pitch = second ? 1320.0f : 880.0f;
        const float local = second ? t - 0.5f * kSeconds : t;
        const float envelope = std::exp(-local * 70.0f);
        return std::sin(2 * 3.14159265f * pitch * t) * envelope * 0.35f;
    });
    return clip;
}

}  // namespace game::hud_sounds
