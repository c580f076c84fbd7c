/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples, and hands it to
 * the engine's clip loader. The Put helpers write the low byte first, as WAV requires on any
 * machine.
 */
#include "base/SynthesisedClip.h"

#include <cmath>
#include <cstdint>

#include "engine/codec/Bytes.h"

namespace game {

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

std::shared_ptr<engine::AudioClip> SynthesisedClip(const std::string& name, float seconds,
                                                   const std::function<float(float)>& wave) {
    constexpr int kRate = kSynthesisedClipRate;
    // The fraction is cut off: 0.1 s gives 2205 samples, so 4410 data bytes and a RIFF size of
    // 4446.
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
        // Clamping comes before scaling because a value beyond 1 would not fit 16 bits. The cast
        // truncates towards zero, so 0.5 becomes 16383 and -1 becomes -32767.
        const float v = std::fmax(-1.0f, std::fmin(1.0f, wave(static_cast<float>(i) / kRate)));
        Put16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
    }
    auto made = engine::AudioClip::FromBytes(name, std::move(wav));
    return made ? made.value() : engine::AudioClip::Silence(name, seconds);
}

}  // namespace game
