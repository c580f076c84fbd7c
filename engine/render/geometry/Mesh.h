#pragma once
// Coloured, textured triangles in world units (canvas pixels, y up). Graphics build one; renderers draw it.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // 0,0 is the top-left of the texture
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    bool empty() const { return indices.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners counter-clockwise from the bottom-left; uv the matching texture coordinates.
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color);
    void AddTriangle(Vertex a, Vertex b, Vertex c);
};

// Whether the mesh is exactly one axis-aligned rectangle of one colour whose texture runs along its axes
// unmirrored. Then `world` is the rectangle, `source` its part of the texture (fractions, 0,0 top-left).
bool MeshAsRect(const Mesh& mesh, Rect& world, Rect& source, Color& color);

}  // namespace engine
