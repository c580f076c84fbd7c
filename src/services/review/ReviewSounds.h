#pragma once
// The review gift's two sounds, synthesised once: the claim chime and the box bursting open.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game::review_sounds {

// A bright two-note chime as the claim button is taken.
std::shared_ptr<engine::AudioClip> Claim();
// The lid popping off with a shimmer of rising notes, as the reward comes out of the box.
std::shared_ptr<engine::AudioClip> GiftOpen();

}  // namespace game::review_sounds
