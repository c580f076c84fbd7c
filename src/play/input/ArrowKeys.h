#pragma once
// The keyboard's arrow keys, as the on-screen arrow pad: each press hands its direction to the board on
// screen, which takes or refuses it like any other move.

#include "engine/core/Component.h"

namespace game {

class ArrowKeys final : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
