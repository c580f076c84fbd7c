#include "engine/fx/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    points_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 point) {
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<std::size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::PopulateMesh(Mesh& mesh, Color tint) {
    if (points_.size() < 2) return;
    std::vector<Vector2> world;
    for (const Vector3& p : points_)
        world.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
    const float scale = useWorldSpace ? 1.0f : std::fabs(transform().lossyScale().x);
    float total = 0;
    for (std::size_t i = 1; i < world.size(); ++i) total += Vector2::Distance(world[i - 1], world[i]);
    float walked = 0;
    auto colour = [&](float f) {
        const Color c = ColorAt(f);
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    for (std::size_t i = 1; i < world.size(); ++i) {
        const Vector2 a = world[i - 1], b = world[i];
        const float length = Vector2::Distance(a, b);
        if (length <= 0) continue;
        const float f0 = total > 0 ? walked / total : 0, f1 = total > 0 ? (walked + length) / total : 1;
        walked += length;
        const Vector2 dir = (b - a) / length;
        const Vector2 normal{-dir.y, dir.x};
        // Each segment runs half a width past its ends, so joints have no gaps.
        const float w0 = WidthAt(f0) * scale / 2, w1 = WidthAt(f1) * scale / 2;
        const Vector2 a2 = i == 1 ? a : a - dir * w0, b2 = i + 1 == world.size() ? b : b + dir * w1;
        const Color c0 = colour(f0), c1 = colour(f1);
        const Vertex v0{a2 - normal * w0, c0, {0, 1}}, v1{b2 - normal * w1, c1, {1, 1}};
        const Vertex v2{b2 + normal * w1, c1, {1, 0}}, v3{a2 + normal * w0, c0, {0, 0}};
        mesh.AddTriangle(v0, v1, v2);
        mesh.AddTriangle(v0, v2, v3);
    }
}

}  // namespace engine
