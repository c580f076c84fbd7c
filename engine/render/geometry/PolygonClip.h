#pragma once
// Convex polygons cut by axis-aligned lines, carrying each corner's colour and two sets of coordinates
// along. Shader programs use it to keep triangles inside a picture and to split them where a repeated
// texture wraps, since the software renderer samples only inside 0..1.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/geometry/Mesh.h"

namespace engine {

struct ClipVertex {
    Vector2 uv;   // where the corner lies in the picture (0,0 top-left .. 1,1 bottom-right)
    Vector2 tex;  // coordinates the cut is made in (texture repeats, pixels)
    Color color;
};

using ClipPolygon = std::vector<ClipVertex>;

// Keeps the part of the polygon with tex (axis 0: x, 1: y) at least `bound` (or at most, when !keepAbove).
void ClipByTex(ClipPolygon& polygon, int axis, float bound, bool keepAbove);
// Keeps the part with tex inside the rectangle (min, max).
void ClipToTexRect(ClipPolygon& polygon, Vector2 min, Vector2 max);
// Calls `visit` with each polygon of the mesh: a run of triangles fanned from one corner (a quad's two
// halves) comes as one polygon, every other triangle alone. Both coordinate sets are the positions.
void ForEachPolygon(const Mesh& mesh, const std::function<void(ClipPolygon&)>& visit);
// Appends the polygon to the mesh as a fan, at the positions `positionOf` gives.
void AddFan(Mesh& mesh, const ClipPolygon& polygon, Vector2 (*positionOf)(const ClipVertex&),
            Vector2 (*uvOf)(const ClipVertex&));
// The convex hull of the points, counter-clockwise in a y-up frame (Andrew's monotone chain).
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);

}  // namespace engine
