#pragma once
// The display's own short sounds, synthesised once.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game::hud_sounds {

// A soft two-note click for the switches.
std::shared_ptr<engine::AudioClip> SwitchClick();

}  // namespace game::hud_sounds
