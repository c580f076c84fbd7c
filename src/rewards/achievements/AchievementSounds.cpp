#include "rewards/achievements/AchievementSounds.h"

#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::achievement_sounds {

using synth::Tone;

std::shared_ptr<engine::AudioClip> Notification() {
    // Two rising bell notes, a fifth apart.
    static const auto clip = SynthesisedClip("AchievementNotification", 0.6f, [](float t) {
        const bool second = t >= 0.16f;
        const float local = second ? t - 0.16f : t;
        const float pitch = second ? 1174.7f : 784.0f;
        return synth::Struck(local, 0, pitch, 7, 0.3f) * 0.3f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> Star() {
    // A short sparkle: a high note with a quick shimmer.
    static const auto clip = SynthesisedClip("AchievementStar", 0.3f, [](float t) {
        const float pitch = 1760 + 400 * Tone(18, t);
        return Tone(pitch, t) * std::exp(-t * 12) * 0.28f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> GreenCheckMark() {
    // A major triad struck one note after another.
    static const auto clip = SynthesisedClip("AchievementCheckMark", 0.7f, [](float t) {
        float sample = 0;
        const float pitches[] = {523.3f, 659.3f, 784.0f};
        for (int i = 0; i < 3; ++i) sample += synth::Struck(t, 0.08f * static_cast<float>(i), pitches[i], 5);
        return sample * 0.18f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> CoinCollect() {
    // Quick pings rising in pitch, one per coin landing.
    static const auto clip = SynthesisedClip("AchievementCoins", 0.45f, [](float t) {
        return synth::RisingPings(t, 0.09f, 1318.5f, 120, 35) * 0.26f;
    });
    return clip;
}

}  // namespace game::achievement_sounds
