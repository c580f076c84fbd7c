/*
 * Tests a circle against other colliders, passing its world centre and radius to the other shape's
 * OverlapsCircle.
 */
#include "engine/fx/CircleCollider2D.h"

#include <cmath>

#include "engine/core/objects/Transform.h"
#include "engine/fx/Shapes2D.h"

namespace engine {

float CircleCollider2D::worldRadius() const {
    const Vector3 s = transform().lossyScale();
    // The larger axis wins, so an uneven scale still gives a circle: radius 1 at scale (2, -3)
    // becomes 3.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::Overlaps(const Collider2D& other) const {
    return other.OverlapsCircle(worldCenter(), worldRadius());
}

bool CircleCollider2D::OverlapsCircle(Vector2 centre, float r) const {
    return shapes2d::CircleCircle(worldCenter(), worldRadius(), centre, r);
}

bool CircleCollider2D::OverlapsBox(Vector2 centre, Vector2 halfSize, float degrees) const {
    return shapes2d::CircleBox(worldCenter(), worldRadius(), centre, halfSize, degrees);
}

}  // namespace engine
