/*
 * Turns a list of points into triangles for a line whose width and colour change along its length.
 * The setters only edit the list; PopulateMesh does the geometry. It first measures the whole
 * line, then walks the segments, asking WidthAt and ColorAt for values at the fraction walked so
 * far. Rounded ends and joints are fans added beside the segment quads.
 */
#include "engine/fx/LineRenderer.h"

#include <cmath>

#include "engine/core/objects/Transform.h"

namespace engine {

// A negative count empties the line; a smaller one drops points from the end.
void LineRenderer::SetPositionCount(int count) {
    points_.resize(static_cast<std::size_t>(std::max(0, count)));
}

// Never grows the list: an index outside it is ignored, so the count has to be set first.
void LineRenderer::SetPosition(int index, Vector3 point) {
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<std::size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<std::size_t>(index)];
}

namespace {

constexpr float kPi = 3.14159265358979f;

// A fan round `centre` from the angle `from` through `sweep` radians.
void AddFan(Mesh& mesh, Vector2 centre, float radius, Color colour, float from, float sweep, int steps) {
    if (radius <= 0 || steps <= 0) return;
    const Vertex middle{centre, colour, {0.5f, 0.5f}};
    for (int i = 0; i < steps; ++i) {
        // Neighbouring slices share an edge: a sweep of pi in 2 steps has edges at 0, 90 and 180
        // degrees past `from`.
        const float a0 = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = from + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        const Vertex v0{centre + Vector2{std::cos(a0), std::sin(a0)} * radius, colour, {0, 0}};
        const Vertex v1{centre + Vector2{std::cos(a1), std::sin(a1)} * radius, colour, {1, 0}};
        mesh.AddTriangle(middle, v0, v1);
    }
}

}  // namespace

void LineRenderer::PopulateMesh(Mesh& mesh, Color tint) {
    if (points_.size() < 2) return;
    std::vector<Vector2> world;
    for (const Vector3& p : points_)
        world.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
    // Local widths grow with the object as local points do; the absolute value keeps a mirrored
    // object from giving negative widths.
    const float scale = useWorldSpace ? 1.0f : std::fabs(transform().lossyScale().x);
    float total = 0;
    for (std::size_t i = 1; i < world.size(); ++i) total += Vector2::Distance(world[i - 1], world[i]);
    auto colour = [&](float f) {
        const Color c = ColorAt(f);
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    if (total <= 0) {
        // Every point in one place: rounded ends meet in a dot.
        if (numCapVertices > 0)
            AddFan(mesh, world.front(), WidthAt(0) * scale / 2, colour(0), 0, 2 * kPi,
                   2 * numCapVertices + 2);
        return;
    }
    const bool roundJoints = numCornerVertices > 0;
    float walked = 0;
    bool first = true;
    Vector2 lastDir{1, 0};
    for (std::size_t i = 1; i < world.size(); ++i) {
        const Vector2 a = world[i - 1], b = world[i];
        const float length = Vector2::Distance(a, b);
        // Coinciding points have no direction and would divide by zero below. Skipping them leaves
        // `first` set for the first segment with a length.
        if (length <= 0) continue;
        // With points at 0, 30 and 100 along a straight line, the second segment runs from 0.3 to
        // 1.
        const float f0 = walked / total, f1 = (walked + length) / total;
        walked += length;
        const Vector2 dir = (b - a) / length;
        const Vector2 normal{-dir.y, dir.x};
        const float w0 = WidthAt(f0) * scale / 2, w1 = WidthAt(f1) * scale / 2;
        // The same lengths are added in the same order as for `total`, so repeated points at the
        // end don't cost the line its end cap.
        const bool last = walked >= total;
        const Color c0 = colour(f0), c1 = colour(f1);
        if (first && numCapVertices > 0) {
            // The half turn starts at the left-hand normal and passes behind the start: for a line
            // going right, from 90 through 180 to 270 degrees.
            AddFan(mesh, a, w0, c0, std::atan2(normal.y, normal.x), kPi, numCapVertices + 1);
        } else if (!first && roundJoints) {
            AddFan(mesh, a, w0, c0, 0, 2 * kPi, 2 * numCornerVertices + 2);
        }
        // Without rounded joints each segment runs half a width past its inner ends, so joints have no
        // gaps.
        const Vector2 a2 = first || roundJoints ? a : a - dir * w0;
        const Vector2 b2 = last || roundJoints ? b : b + dir * w1;
        const Vertex v0{a2 - normal * w0, c0, {0, 1}}, v1{b2 - normal * w1, c1, {1, 1}};
        const Vertex v2{b2 + normal * w1, c1, {1, 0}}, v3{a2 + normal * w0, c0, {0, 0}};
        mesh.AddTriangle(v0, v1, v2);
        mesh.AddTriangle(v0, v2, v3);
        first = false;
        lastDir = dir;
        if (last && numCapVertices > 0) {
            const Vector2 outward{lastDir.y, -lastDir.x};  // the right-hand normal, swept through the tip
            AddFan(mesh, b, w1, c1, std::atan2(outward.y, outward.x), kPi, numCapVertices + 1);
        }
    }
}

}  // namespace engine
