/*
 * Appends shapes to a mesh, offsetting their indices by the vertices already there.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
    // Corners must run round the outline: with 8 vertices present this adds 8 9 10 and 8 10 11.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Mesh::AddTriangle(Vertex a, Vertex b, Vertex c) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (int i : {0, 1, 2}) indices.push_back(base + i);
}

}  // namespace engine
