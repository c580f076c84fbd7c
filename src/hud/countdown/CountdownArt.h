#pragma once
// The countdown faces' own drawn pieces: white shapes the images tint, made once and shared.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/sprites/Sprite.h"

namespace game::countdown_art {

// A full disc and a full ring, for faces and their fills.
std::shared_ptr<engine::Sprite> Disc();
std::shared_ptr<engine::Sprite> Ring();
// A clock hand pointing right from the picture's left edge, which is its pivot.
std::shared_ptr<engine::Sprite> Hand();
// A gift box with its ribbon in `ribbon`, drawn in its own colours.
std::shared_ptr<engine::Sprite> GiftBox(engine::Color box, engine::Color ribbon);
// The bonus bar's fill: green while time is plenty, red in the last seconds.
std::shared_ptr<engine::Sprite> BarFill(engine::Color color);
// A watch seen from the front: a crown knob and two lugs above a round case.
std::shared_ptr<engine::Sprite> WatchCase();

}  // namespace game::countdown_art
