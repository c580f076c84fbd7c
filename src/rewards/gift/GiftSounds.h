#pragma once
// The gift popups' own short sounds, synthesised once: the box bursting open and the coins flying home.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game::gift_sounds {

std::shared_ptr<engine::AudioClip> GiftOpening();
std::shared_ptr<engine::AudioClip> CoinFlight();

}  // namespace game::gift_sounds
