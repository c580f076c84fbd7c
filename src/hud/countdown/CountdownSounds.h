#pragma once
// The countdowns' and the level-end popups' own short sounds, synthesised once.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game::countdown_sounds {

// One second: a dry wooden tick at its start, then quiet, so a looping source ticks once a second.
std::shared_ptr<engine::AudioClip> TickLoop();
// Three falling notes for a lost level.
std::shared_ptr<engine::AudioClip> LevelFailed();

}  // namespace game::countdown_sounds
