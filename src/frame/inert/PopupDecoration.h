#pragma once
// Marks a popup's decoration on its template; it does nothing.

#include "engine/core/objects/Component.h"

namespace game {

class PopupDecoration final : public engine::Component {};

}  // namespace game
