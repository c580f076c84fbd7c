/*
 * Declares a box-shaped collider that takes its scale and angle from its transform.
 */
#pragma once

#include "engine/fx/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    // Full width and height before scaling, not half sizes.
    Vector2 size{1, 1};

    Vector2 worldHalfSize() const;
    float worldAngle() const;
    bool Overlaps(const Collider2D& other) const override;
    bool OverlapsCircle(Vector2 centre, float radius) const override;
    bool OverlapsBox(Vector2 centre, Vector2 halfSize, float degrees) const override;
};

}  // namespace engine
