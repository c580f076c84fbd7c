#pragma once
// Keeps a window's content inside the screen: when the content is taller or wider than its parent
// (a portrait-sized card in a landscape canvas, say), it is shrunk until it fits with a small margin.
// Whatever scale others give it (the open and close animations) is kept as long as it fits.

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace game {

class FitInParent final : public engine::Component {
public:
    // The share of the parent's width and height the content may take at most.
    float share = 0.96f;

    void LateUpdate() override;

    // The largest scale at which `content` fits `share` of `room`; 0 when either has no size.
    static float LargestFit(engine::Vector2 content, engine::Vector2 room, float share);

private:
    float ownScale_ = -1;   // the scale last written here, to tell it from a scale set by others
    float givenScale_ = 1;  // the scale others set last
};

}  // namespace game
