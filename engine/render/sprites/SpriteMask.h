#pragma once
// The shape of a sprite as a mask: where its picture is solid enough (alpha above the cutoff) the mask
// covers, elsewhere it does not. A component, so a masked drawing and its shadow each carry their own.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"
#include "engine/render/sprites/Sprite.h"

namespace engine {

class SpriteMask final : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;

    // Whether the mask covers the point, given as fractions of the sprite (0,0 bottom-left .. 1,1
    // top-right); nothing is covered without a sprite, outside it, or while the mask is switched off.
    bool Covers(Vector2 fraction) const;
};

}  // namespace engine
