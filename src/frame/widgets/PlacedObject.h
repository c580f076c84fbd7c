#pragma once
// The fixed pieces of the board, the display and their popups: a new child held at one anchor point.

#include "engine/core/Math.h"
#include "engine/core/objects/GameObject.h"

namespace game {

// A child of `parent` anchored at `anchor`, `position` away from it and of `size`.
engine::GameObject& Placed(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size);

}  // namespace game
