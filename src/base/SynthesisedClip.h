#pragma once
// Short sounds made by our own code rather than loaded: the wave is sampled into a mono 16-bit WAV.

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

inline constexpr int kSynthesisedClipRate = 22050;

// A clip of `seconds`, each sample from `wave(t)` (t in seconds), held to -1..1. Should the bytes
// ever be refused, a silent clip of the same length stands in so callers never hold a null sound.
std::shared_ptr<engine::AudioClip> SynthesisedClip(const std::string& name, float seconds,
                                                   const std::function<float(float)>& wave);

// The voices our synthesised sounds are made of, shared so every chime of the game rings alike.
namespace synth {

inline constexpr float kPi = 3.14159265f;

// A pure tone of `pitch` Hz, `t` seconds into it.
inline float Tone(float pitch, float t) {
    return std::sin(2 * kPi * pitch * t);
}

// A note struck at `start` seconds that dies away at `decay` per second, silent before it is struck;
// `overtone` mixes in the octave above.
inline float Struck(float t, float start, float pitch, float decay, float overtone = 0) {
    if (t < start) return 0;
    const float local = t - start;
    float wave = Tone(pitch, local);
    if (overtone != 0) wave += overtone * Tone(2 * pitch, local);
    return wave * std::exp(-local * decay);
}

// Short pings every `step` seconds, each `rise` Hz above the one before: coins landing one by one.
inline float RisingPings(float t, float step, float pitch, float rise, float decay, float overtone = 0) {
    return Struck(std::fmod(t, step), 0, pitch + rise * std::floor(t / step), decay, overtone);
}

}  // namespace synth

}  // namespace game
