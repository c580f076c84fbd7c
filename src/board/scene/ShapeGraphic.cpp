/*
 * Builds flat shapes as a list of triangle corners, which PopulateMesh turns into mesh triangles.
 * Each setter replaces the whole list, so a graphic holds one shape at a time; a bar goes through
 * the convex polygon setter. Points stay in local units until PopulateMesh transforms them.
 */
#include "board/scene/ShapeGraphic.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace game {

void ShapeGraphic::PopulateMesh(engine::Mesh& mesh, engine::Color tint) {
    const engine::RectTransform& rt = rectTransform();
    // One or two points left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        engine::Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            const engine::Vector2 p = triangles[i + static_cast<std::size_t>(k)];
            v[k].position = rt.TransformPoint({p.x, p.y, 0}).xy();
            v[k].color = tint;
        }
        mesh.AddTriangle(v[0], v[1], v[2]);
    }
}

void ShapeGraphic::SetConvexPolygon(const std::vector<engine::Vector2>& outline) {
    SetVerticesDirty();
    triangles.clear();
    // A fan from the first point: corners 0, 1, 2, 3 give the triangles 0-1-2 and 0-2-3. Fewer
    // than three points leave the shape empty.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        triangles.push_back(outline[0]);
        triangles.push_back(outline[i]);
        triangles.push_back(outline[i + 1]);
    }
}

void ShapeGraphic::SetBar(engine::Vector2 a, engine::Vector2 b, float thickness) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {
        triangles.clear();
        return;
    }
    // Half the thickness across, and the same along, so bars meet cleanly at corners.
    const float h = thickness / 2.0f;
    // From (0,0) to (10,0) with thickness 2, along is (1,0) and across is (0,1), so the corners
    // are (-1,-1), (11,-1), (11,1) and (-1,1).
    const engine::Vector2 along{dx / length * h, dy / length * h};
    const engine::Vector2 across{-along.y, along.x};
    SetConvexPolygon({{a.x - along.x - across.x, a.y - along.y - across.y},
                      {b.x + along.x - across.x, b.y + along.y - across.y},
                      {b.x + along.x + across.x, b.y + along.y + across.y},
                      {a.x - along.x + across.x, a.y - along.y + across.y}});
}

void ShapeGraphic::SetAnnularSector(float innerRadius, float outerRadius, float fromDegrees,
                                    float toDegrees) {
    SetVerticesDirty();
    triangles.clear();
    constexpr float kDegreesPerStep = 3.75f;
    const float span = toDegrees - fromDegrees;
    // A span of 90 degrees takes 24 steps. A negative span counts by its size, and the minimum of
    // 1 keeps a zero span from dividing by zero below.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / kDegreesPerStep)));
    const auto at = [](float radius, float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        return engine::Vector2{radius * std::cos(r), radius * std::sin(r)};
    };
    for (int i = 0; i < steps; ++i) {
        const float a0 = fromDegrees + span * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = fromDegrees + span * static_cast<float>(i + 1) / static_cast<float>(steps);
        const engine::Vector2 i0 = at(innerRadius, a0), i1 = at(innerRadius, a1);
        const engine::Vector2 o0 = at(outerRadius, a0), o1 = at(outerRadius, a1);
        triangles.insert(triangles.end(), {i0, o0, o1});
        // With an inner radius of 0 this triangle would have two equal corners and no area.
        if (innerRadius > 0) triangles.insert(triangles.end(), {i0, o1, i1});
    }
}

}  // namespace game
