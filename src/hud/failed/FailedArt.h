#pragma once
// The pictures of a lost level's cause, drawn in their own colours: the roaming enemy, the wall cannon
// with its shot, and the emptied clock.

#include <memory>

#include "engine/render/sprites/Sprite.h"

namespace game::failed_art {

std::shared_ptr<engine::Sprite> EnemyPicture();
std::shared_ptr<engine::Sprite> TrapPicture();
std::shared_ptr<engine::Sprite> TimerPicture();

}  // namespace game::failed_art
