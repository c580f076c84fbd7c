/*
 * Cuts polygons along axis-aligned lines and converts between triangle meshes and polygons. A
 * polygon gathered from a mesh has its positions in both coordinate sets; a caller can rewrite
 * `tex`, cut by it and append the result as a fan, while position, colour and `tex` are blended
 * alike at each cut. The hull works on bare points, apart from the rest.
 */
#include "engine/render/geometry/PolygonClip.h"

#include <algorithm>

namespace engine {

namespace {

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

ClipVertex Between(const ClipVertex& a, const ClipVertex& b, float t) {
    return {Vector2::Lerp(a.uv, b.uv, t), Vector2::Lerp(a.tex, b.tex, t), Color::Lerp(a.color, b.color, t)};
}

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

// Walks the edges in order, keeping inside corners and adding one where an edge crosses the line,
// so the winding stays. A corner on the line counts as inside whichever side is kept. A polygon
// wholly outside ends up empty.
void ClipByTex(ClipPolygon& polygon, int axis, float bound, bool keepAbove) {
    if (polygon.empty()) return;
    const auto inside = [&](const ClipVertex& v) {
        const float value = Axis(v.tex, axis);
        return keepAbove ? value >= bound : value <= bound;
    };
    ClipPolygon out;
    out.reserve(polygon.size() + 2);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % polygon.size()];
        const bool inA = inside(a), inB = inside(b);
        if (inA) out.push_back(a);
        if (inA != inB) {
            // One end is inside and the other strictly outside, so the divisor is not zero. From
            // 0.25 to 1.25 with the bound at 1, da is -0.75 and db 0.25, which puts the cut at t =
            // 0.75.
            const float da = Axis(a.tex, axis) - bound, db = Axis(b.tex, axis) - bound;
            out.push_back(Between(a, b, da / (da - db)));
        }
    }
    polygon = std::move(out);
}

void ClipToTexRect(ClipPolygon& polygon, Vector2 min, Vector2 max) {
    ClipByTex(polygon, 0, min.x, true);
    ClipByTex(polygon, 0, max.x, false);
    ClipByTex(polygon, 1, min.y, true);
    ClipByTex(polygon, 1, max.y, false);
}

// Indices must be valid, as none is checked. The polygon passed to `visit` is one buffer refilled
// each time: the visitor may change it but must copy what it wants to keep.
void ForEachPolygon(const Mesh& mesh, const std::function<void(ClipPolygon&)>& visit) {
    const auto corner = [&](int index) {
        const Vertex& v = mesh.vertices[static_cast<std::size_t>(index)];
        return ClipVertex{v.position, v.position, v.color};
    };
    ClipPolygon polygon;
    std::vector<int> indices;  // of the polygon being gathered
    const auto flush = [&] {
        if (indices.size() >= 3) {
            polygon.clear();
            for (int index : indices) polygon.push_back(corner(index));
            visit(polygon);
        }
        indices.clear();
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The next half of a fan shares its first corner and the last edge drawn (by index, or by a
        // corner repeated as it is).
        const auto same = [&](int x, int y) {
            if (x == y) return true;
            const Vertex& p = mesh.vertices[static_cast<std::size_t>(x)];
            const Vertex& q = mesh.vertices[static_cast<std::size_t>(y)];
            return p.position == q.position && p.uv == q.uv && p.color == q.color;
        };
        // For a quad's 0, 1, 2, 0, 2, 3 the second triangle starts at the front corner 0 and goes
        // on from the back corner 2, so only 3 is added.
        if (indices.size() >= 3 && same(a, indices.front()) && same(b, indices.back())) {
            indices.push_back(c);
            continue;
        }
        flush();
        indices = {a, b, c};
    }
    // The last polygon has no following triangle to send it off.
    flush();
}

void AddFan(Mesh& mesh, const ClipPolygon& polygon, Vector2 (*positionOf)(const ClipVertex&),
            Vector2 (*uvOf)(const ClipVertex&)) {
    if (polygon.size() < 3) return;
    // Taken before the corners are added, so the fan's indices point at them and not at older
    // vertices.
    const int base = static_cast<int>(mesh.vertices.size());
    for (const ClipVertex& v : polygon) mesh.vertices.push_back({positionOf(v), v.color, uvOf(v)});
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
}

std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    if (points.size() < 3) return points;
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Each of the two passes below adds a point at most once, so twice the count is always room
    // enough.
    std::vector<Vector2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back builds the upper chain. `lower` keeps the pops from removing the rightmost
    // point, where the lower chain ended.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        const Vector2& p = points[i - 1];
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back ends on the starting point, which would otherwise be listed twice.
    hull.resize(k - 1);
    return hull;
}

}  // namespace engine
