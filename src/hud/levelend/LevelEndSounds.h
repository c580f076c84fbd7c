#pragma once
// The level-end popups' own short sounds, synthesised once: the gift bar's pop and the coins landing.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game::levelend_sounds {

std::shared_ptr<engine::AudioClip> GiftBarPop();
std::shared_ptr<engine::AudioClip> CoinCollect();

}  // namespace game::levelend_sounds
