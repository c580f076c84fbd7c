#pragma once
// Short sounds made by our own code rather than loaded: the wave is sampled into a mono 16-bit WAV.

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

}  // namespace game
