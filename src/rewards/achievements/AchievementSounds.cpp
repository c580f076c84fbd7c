#include "rewards/achievements/AchievementSounds.h"

#include <cmath>

#include "base/SynthesisedClip.h"

namespace game::achievement_sounds {

namespace {

constexpr float kPi = 3.14159265f;

float Tone(float pitch, float t) {
    return std::sin(2 * kPi * pitch * t);
}

}  // namespace

std::shared_ptr<engine::AudioClip> Notification() {
    // Two rising bell notes, a fifth apart.
    static const auto clip = SynthesisedClip("AchievementNotification", 0.6f, [](float t) {
        const bool second = t >= 0.16f;
        const float local = second ? t - 0.16f : t;
        const float pitch = second ? 1174.7f : 784.0f;
        return (Tone(pitch, local) + 0.3f * Tone(2 * pitch, local)) * std::exp(-local * 7) * 0.3f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> Star() {
    // A short sparkle: a high note with a quick shimmer.
    static const auto clip = SynthesisedClip("AchievementStar", 0.3f, [](float t) {
        const float pitch = 1760 + 400 * std::sin(2 * kPi * 18 * t);
        return Tone(pitch, t) * std::exp(-t * 12) * 0.28f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> GreenCheckMark() {
    // A major triad struck one note after another.
    static const auto clip = SynthesisedClip("AchievementCheckMark", 0.7f, [](float t) {
        float sample = 0;
        const float pitches[] = {523.3f, 659.3f, 784.0f};
        for (int i = 0; i < 3; ++i) {
            const float start = 0.08f * static_cast<float>(i);
            if (t < start) continue;
            const float local = t - start;
            sample += Tone(pitches[i], local) * std::exp(-local * 5);
        }
        return sample * 0.18f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> CoinCollect() {
    // Quick pings rising in pitch, one per coin landing.
    static const auto clip = SynthesisedClip("AchievementCoins", 0.45f, [](float t) {
        const float local = std::fmod(t, 0.09f);
        const float pitch = 1318.5f + 120 * std::floor(t / 0.09f);
        return Tone(pitch, local) * std::exp(-local * 35) * 0.26f;
    });
    return clip;
}

}  // namespace game::achievement_sounds
