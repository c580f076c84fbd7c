#include "hud/HudSounds.h"

#include <cmath>
#include <cstdint>

namespace game::hud_sounds {

namespace {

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

}  // namespace

std::shared_ptr<engine::AudioClip> SwitchClick() {
    static std::shared_ptr<engine::AudioClip> clip;
    if (clip) return clip;
    constexpr int kRate = 22050;
    constexpr int kSamples = kRate / 12;  // about 80 ms
    engine::Bytes wav;
    Tag(wav, "RIFF");
    Put32(wav, 36 + kSamples * 2);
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
    Put32(wav, kSamples * 2);
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Two quick notes a fifth apart, each fading out.
        const bool second = i > kSamples / 2;
        const float pitch = second ? 1320.0f : 880.0f;
        const float local = second ? t - 0.5f * kSamples / kRate : t;
        const float envelope = std::exp(-local * 70.0f);
        const float v = std::sin(2 * 3.14159265f * pitch * t) * envelope * 0.35f;
        Put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
    }
    auto made = engine::AudioClip::FromBytes("SwitchClick", std::move(wav));
    if (made) clip = *made;
    return clip;
}

}  // namespace game::hud_sounds
