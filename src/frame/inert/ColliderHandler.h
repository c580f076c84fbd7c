#pragma once
// A template's collider marker; it does nothing.

#include "engine/core/objects/Component.h"

namespace game {

class ColliderHandler final : public engine::Component {};

}  // namespace game
