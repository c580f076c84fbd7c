#include "hud/levelend/LevelEndSounds.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/codec/Bytes.h"

namespace game::levelend_sounds {

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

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

// A mono 16-bit clip of `seconds`, each sample from `wave(t)` in -1..1.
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
        const float v = wave(static_cast<float>(i) / kRate);
        Put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
    }
    auto made = engine::AudioClip::FromBytes(name, std::move(wav));
    return made ? *made : nullptr;
}

}  // namespace

std::shared_ptr<engine::AudioClip> GiftBarPop() {
    // A quick upward sweep: the box popping out of the bar.
    static const auto clip = Synthesise("GiftBarPop", 0.18f, [](float t) {
        const float pitch = 420 + 1800 * t;
        return std::sin(2 * kPi * pitch * t) * std::exp(-t * 14) * 0.4f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> CoinCollect() {
    // Three bright pings, one per handful of coins arriving.
    static const auto clip = Synthesise("CoinCollect", 0.42f, [](float t) {
        const float local = std::fmod(t, 0.14f);
        const float pitch = 1568 + 200 * std::floor(t / 0.14f);
        return (std::sin(2 * kPi * pitch * local) + 0.4f * std::sin(4 * kPi * pitch * local)) *
               std::exp(-local * 30) * 0.28f;
    });
    return clip;
}

}  // namespace game::levelend_sounds
