/*
 * Turns polygons given in picture coordinates into world triangles, cutting them at each wrap of a
 * repeated texture. A polygon is first trimmed to the part of the picture shown, then measured in
 * repeats, cut once per repeat and appended piece by piece. Through all this `uv` keeps the place
 * in the picture, which decides the world position, while `tex` is rewritten for each stage.
 */
#include "engine/render/geometry/TiledMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A texture repeated more often than this across one triangle is not worth drawing piece by piece.
constexpr float kMaxRepeats = 4096;

}  // namespace

void AddMapped(Mesh& out, const ClipPolygon& polygon, const MaterialQuad& quad,
               Vector2 (*uvOf)(const ClipVertex&)) {
    if (polygon.size() < 3) return;
    std::vector<Vertex> corners;
    corners.reserve(polygon.size());
    for (const ClipVertex& v : polygon) corners.push_back({quad.At(v.uv), v.color, uvOf(v)});
    if (corners.size() == 4) {
        // The software renderer copies a textured rectangle wrongly unless its corners run counter-clockwise
        // from the bottom-left, as a graphic's quads do.
        float area = 0;
        // Twice the signed area: negative means the corners run clockwise with y up, and reversing
        // them mends that.
        for (std::size_t i = 0; i < 4; ++i) {
            const Vector2 a = corners[i].position, b = corners[(i + 1) % 4].position;
            area += a.x * b.y - b.x * a.y;
        }
        if (area < 0) std::reverse(corners.begin(), corners.end());
        // The smallest x + y marks the bottom-left corner of an upright rectangle. Rotating moves
        // it to the front without changing the winding.
        const auto first =
            std::min_element(corners.begin(), corners.end(), [](const Vertex& a, const Vertex& b) {
                return a.position.x + a.position.y < b.position.x + b.position.y;
            });
        std::rotate(corners.begin(), first, corners.end());
    }
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), corners.begin(), corners.end());
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
        out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
    }
}

// Overwrites `tex`, so texture coordinates have to be worked out after this call, as AddTiled
// does.
void KeepInside(ClipPolygon& polygon, const MaterialQuad& quad) {
    for (ClipVertex& v : polygon) v.tex = v.uv;
    ClipToTexRect(polygon, quad.uvMin, quad.uvMax);
}

bool AddTiled(Mesh& out, ClipPolygon polygon, const MaterialQuad& quad, Vector2 scale, Vector2 offset) {
    KeepInside(polygon, quad);
    // Nothing left to show counts as success, since false is kept for too many repeats.
    if (polygon.size() < 3) return true;
    Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (ClipVertex& v : polygon) {
        // `uv` runs down the picture but repeats count up from its bottom, hence the 1 - y.
        v.tex = {v.uv.x * scale.x + offset.x, (1 - v.uv.y) * scale.y + offset.y};
        low = {std::min(low.x, v.tex.x), std::min(low.y, v.tex.y)};
        high = {std::max(high.x, v.tex.x), std::max(high.y, v.tex.y)};
    }
    const float i0 = std::floor(low.x), j0 = std::floor(low.y);
    // From 0.25 to 2.5 gives columns 0, 1 and 2. At least one is kept even if all corners share a
    // whole coordinate, as with a scale of 0.
    const float i1 = std::max(i0 + 1, std::ceil(high.x)), j1 = std::max(j0 + 1, std::ceil(high.y));
    // Tested before anything is appended, so a refusal leaves the mesh as it was.
    if ((i1 - i0) * (j1 - j0) > kMaxRepeats) return false;
    for (float j = j0; j < j1; ++j) {
        for (float i = i0; i < i1; ++i) {
            ClipPolygon piece = polygon;
            ClipToTexRect(piece, {i, j}, {i + 1, j + 1});
            for (ClipVertex& v : piece) {
                // Makes the coordinates local to this repeat and counts them from the top again:
                // 2.25 in row 2 becomes 0.75. Clamping takes off what rounding at the cuts leaves
                // outside 0..1.
                v.tex = {Mathf::Clamp01(v.tex.x - i), Mathf::Clamp01(1 - (v.tex.y - j))};
            }
            // Repeats the polygon misses leave fewer than three corners, which AddMapped ignores.
            AddMapped(out, piece, quad, [](const ClipVertex& v) { return v.tex; });
        }
    }
    return true;
}

}  // namespace engine
