#pragma once
// A marker a screen template carries; it does nothing.

#include "engine/core/objects/Component.h"

namespace game {

class AlfaRemovePostProcess final : public engine::Component {};

}  // namespace game
