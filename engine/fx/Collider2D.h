#pragma once
// A 2D collider in world units; with isTrigger it reports overlaps instead of blocking. The board only uses
// triggers: the token's against enemies and shots.

#include "engine/core/Listed.h"
#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace engine {

class CircleCollider2D;
class BoxCollider2D;

class Collider2D : public Component, public Listed<Collider2D> {
public:
    bool isTrigger = true;
    Vector2 offset;

    void OnEnable() override;
    virtual bool Overlaps(const Collider2D& other) const = 0;
    virtual bool OverlapsCircle(Vector2 centre, float radius) const = 0;
    virtual bool OverlapsBox(Vector2 centre, Vector2 halfSize, float degrees) const = 0;
    // World centre of the shape.
    Vector2 worldCenter() const;
};

}  // namespace engine
