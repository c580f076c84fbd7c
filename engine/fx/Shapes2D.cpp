/*
 * Tells whether circles and turned boxes overlap. Boxes are given by centre, half size and
 * degrees, and shapes that just touch count as overlapping.
 */
#include "engine/fx/Shapes2D.h"

#include <cmath>

namespace engine::shapes2d {

namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

bool CircleCircle(Vector2 a, float ra, Vector2 b, float rb) {
    const Vector2 d = a - b;
    return Dot(d, d) <= (ra + rb) * (ra + rb);
}

bool CircleBox(Vector2 centre, float radius, Vector2 boxCentre, Vector2 half, float degrees) {
    // Turning the circle's centre back by the box's angle lets a plain clamp find the nearest
    // point of the box; a centre inside the box gives distance zero.
    const Vector2 local = Rotate(centre - boxCentre, -degrees);
    const Vector2 nearest{Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y)};
    const Vector2 d = local - nearest;
    return Dot(d, d) <= radius * radius;
}

bool BoxBox(Vector2 ca, Vector2 ha, float da, Vector2 cb, Vector2 hb, float db) {
    const Vector2 axes[4] = {Rotate({1, 0}, da), Rotate({0, 1}, da), Rotate({1, 0}, db), Rotate({0, 1}, db)};
    const Vector2 d = cb - ca;
    for (const Vector2& axis : axes) {
        const float ra =
            ha.x * std::fabs(Dot(Rotate({1, 0}, da), axis)) + ha.y * std::fabs(Dot(Rotate({0, 1}, da), axis));
        const float rb =
            hb.x * std::fabs(Dot(Rotate({1, 0}, db), axis)) + hb.y * std::fabs(Dot(Rotate({0, 1}, db), axis));
        // Boxes are apart if their shadows on one of the four edge directions don't meet: half
        // widths of 1 and centres 3 apart give 3 > 2.
        if (std::fabs(Dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

}  // namespace engine::shapes2d
