#pragma once
// A template's collider marker; it does nothing.

#include "engine/core/Component.h"

namespace game {

class ColliderHandler final : public engine::Component {};

}  // namespace game
