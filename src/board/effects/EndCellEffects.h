#pragma once
// The end cell's reward moment: rings that close on the cell while the token is taken in, then a burst
// of confetti thrown up the screen however the board is turned. Both start over each time they are shown.

#include "engine/core/objects/Component.h"

namespace game {

// Every child is one ring; they shrink onto the centre in turn and fade at both ends of their run.
class RingSuckEffect final : public engine::Component {
public:
    float period = 0.6f;  // seconds for one ring to close

    void OnEnable() override;
    void Update() override;

private:
    void Sample();
    float time_ = 0;
};

// Every particle system below it bursts once, aimed up the screen.
class ConfettiBurst final : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
