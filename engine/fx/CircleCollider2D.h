#pragma once

#include "engine/fx/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    // Radius in world units (the larger of the two scales, as a circle stays round).
    float worldRadius() const;
    bool Overlaps(const Collider2D& other) const override;
    bool OverlapsCircle(Vector2 centre, float r) const override;
    bool OverlapsBox(Vector2 centre, Vector2 halfSize, float degrees) const override;
};

}  // namespace engine
