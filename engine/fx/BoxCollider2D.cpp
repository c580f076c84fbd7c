/*
 * Tests a turned, scaled box against other colliders. Overlaps hands its world centre, half size
 * and angle to the other collider's OverlapsBox, so each shape picks the right test without
 * knowing the other's type.
 */
#include "engine/fx/BoxCollider2D.h"

#include <cmath>

#include "engine/core/objects/Transform.h"
#include "engine/fx/Shapes2D.h"

namespace engine {

Vector2 BoxCollider2D::worldHalfSize() const {
    const Vector3 s = transform().lossyScale();
    // A mirrored scale must not give a negative extent: size 2 at scale -3 gives 3.
    return {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
}

float BoxCollider2D::worldAngle() const {
    return transform().rotationZ();
}

bool BoxCollider2D::Overlaps(const Collider2D& other) const {
    return other.OverlapsBox(worldCenter(), worldHalfSize(), worldAngle());
}

bool BoxCollider2D::OverlapsCircle(Vector2 centre, float radius) const {
    return shapes2d::CircleBox(centre, radius, worldCenter(), worldHalfSize(), worldAngle());
}

bool BoxCollider2D::OverlapsBox(Vector2 centre, Vector2 halfSize, float degrees) const {
    return shapes2d::BoxBox(worldCenter(), worldHalfSize(), worldAngle(), centre, halfSize, degrees);
}

}  // namespace engine
