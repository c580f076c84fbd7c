#include "hud/countdown/CountdownSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace game::countdown_sounds {

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

void Put16(engine::Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(engine::Bytes& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void Tag(engine::Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A mono 16-bit clip of `seconds`, each sample from `wave` (-1..1) at time t.
std::shared_ptr<engine::AudioClip> Synthesise(const std::string& name, float seconds,
                                              const std::function<float(float)>& wave) {
    const int samples = static_cast<int>(seconds * kRate);
    engine::Bytes wav;
    Tag(wav, "RIFF");
    Put32(wav, static_cast<std::uint32_t>(36 + samples * 2));
    Tag(wav, "WAVE");
    Tag(wav, "fmt ");
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, 1);
    Put32(wav, kRate);
    Put32(wav, kRate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    Tag(wav, "data");
    Put32(wav, static_cast<std::uint32_t>(samples * 2));
    for (int i = 0; i < samples; ++i) {
        const float v = std::fmax(-1.0f, std::fmin(1.0f, wave(static_cast<float>(i) / kRate)));
        Put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32000)));
    }
    auto clip = engine::AudioClip::FromBytes(name, std::move(wav));
    return clip ? clip.value() : engine::AudioClip::Silence(name, seconds);
}

}  // namespace

std::shared_ptr<engine::AudioClip> TickLoop() {
    static std::shared_ptr<engine::AudioClip> clip = Synthesise("CountdownTick", 1.0f, [](float t) {
        if (t > 0.04f) return 0.0f;
        return 0.6f * std::exp(-t * 120) * std::sin(kTwoPi * 1800 * t);
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> LevelFailed() {
    static std::shared_ptr<engine::AudioClip> clip = Synthesise("LevelFailed", 0.9f, [](float t) {
        const float notes[] = {523.25f, 440.0f, 349.23f};
        const int n = std::min(2, static_cast<int>(t / 0.3f));
        const float local = t - 0.3f * static_cast<float>(n);
        return 0.45f * std::exp(-local * 6) * std::sin(kTwoPi * notes[n] * local);
    });
    return clip;
}

}  // namespace game::countdown_sounds
