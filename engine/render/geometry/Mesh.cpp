/*
 * Appends coloured, textured corners with the indices joining them into triangles, and recognises
 * a mesh that is really one plain rectangle. Triangles and quads get vertices of their own, so
 * colour and texture may change where shapes touch. The recognition only reads the mesh and writes
 * its results once every test has passed, so a refusal leaves them untouched.
 */
#include "engine/render/geometry/Mesh.h"

#include <cmath>

namespace engine {

// Both halves start at corner 0 and share the 0-2 diagonal, the order by which ForEachPolygon
// joins them into one polygon again.
void Mesh::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Mesh::AddTriangle(Vertex a, Vertex b, Vertex c) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (int i : {0, 1, 2}) indices.push_back(base + i);
}

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-3f;
}

}  // namespace

// Matches each indexed vertex to a corner of the bounding box, then checks how the two triangles
// split that box.
bool MeshAsRect(const Mesh& mesh, Rect& world, Rect& source, Color& color) {
    if (mesh.indices.size() != 6 || mesh.vertices.size() < 4 || mesh.vertices.size() > 6) return false;
    const Vertex& first = mesh.vertices.front();
    float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
    for (const Vertex& v : mesh.vertices) {
        if (!(v.color == first.color)) return false;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
    // Corner numbers: bit 0 right, bit 1 top. Texture coordinates must agree at each edge.
    float uAt[2] = {-1, -1}, vAt[2] = {-1, -1};
    int corners[2][3];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const auto index = static_cast<std::size_t>(mesh.indices[static_cast<std::size_t>(t * 3 + k)]);
            // A negative index becomes a huge unsigned number, so this one test catches both ends.
            if (index >= mesh.vertices.size()) return false;
            const Vertex& v = mesh.vertices[index];
            const bool right = Near(v.position.x, x1), top = Near(v.position.y, y1);
            if (!right && !Near(v.position.x, x0)) return false;
            if (!top && !Near(v.position.y, y0)) return false;
            const int corner = (right ? 1 : 0) | (top ? 2 : 0);
            if (seen & (1 << corner)) return false;
            seen |= 1 << corner;
            corners[t][k] = corner;
            float& u = uAt[right ? 1 : 0];
            float& w = vAt[top ? 1 : 0];
            if (u < 0) u = v.uv.x;
            if (w < 0) w = v.uv.y;
            if (!Near(u, v.uv.x) || !Near(w, v.uv.y)) return false;
        }
    }
    // The triangles must share a diagonal and nothing else, so together they cover the rectangle once.
    int shared = 0, count = 0;
    for (int a : corners[0]) {
        for (int b : corners[1]) {
            if (a == b) {
                shared |= 1 << a;
                ++count;
            }
        }
    }
    // AddQuad's order gives corners 0, 1, 3 and 0, 3, 2: they share 0 and 3, so the mask is
    // 0b1001. Triangles meeting along a side would give another mask, such as 0b0011.
    if (count != 2 || (shared != 0b1001 && shared != 0b0110)) return false;
    // v grows downwards, so the top edge must not have the larger one. Equal values pass and give
    // a source without extent.
    if (uAt[0] > uAt[1] || vAt[1] > vAt[0]) return false;
    if (uAt[0] < 0 || uAt[1] > 1 || vAt[1] < 0 || vAt[0] > 1) return false;
    world = {x0, y0, x1 - x0, y1 - y0};
    source = {uAt[0], vAt[1], uAt[1] - uAt[0], vAt[0] - vAt[1]};
    color = first.color;
    return true;
}

}  // namespace engine
