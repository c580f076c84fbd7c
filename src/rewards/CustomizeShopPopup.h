#pragma once
// The customisation shop, as far as the board listens to it.

#include "engine/core/Event.h"

namespace game {

class CustomizeShopPopup {
public:
    // Raised after the shop stored the chosen marker shape in the profile.
    static inline engine::Event<> OnShapeChanged;
};

}  // namespace game
