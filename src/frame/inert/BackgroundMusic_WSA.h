#pragma once
// The window store's music holder on a template; this build leaves it silent.

#include "engine/core/objects/Component.h"

namespace game {

class BackgroundMusic_WSA final : public engine::Component {};

}  // namespace game
