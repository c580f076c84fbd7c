#pragma once
// Polygons of a material's picture turned into triangles to draw: placed in the world by the picture's
// quad, and split where a texture repeated over the picture wraps, since the software renderer samples a
// texture only inside 0..1.

#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/geometry/Mesh.h"
#include "engine/render/geometry/PolygonClip.h"

namespace engine {

// Appends the polygon (picture coordinates in `uv`) at its world position, with texture coordinates
// from `uvOf`.
void AddMapped(Mesh& out, const ClipPolygon& polygon, const MaterialQuad& quad,
               Vector2 (*uvOf)(const ClipVertex&));
// Cuts the polygon to the part of the picture the quad shows.
void KeepInside(ClipPolygon& polygon, const MaterialQuad& quad);
// Adds the polygon textured by a texture repeated by the material's tiling and offset, one piece per
// repeat it crosses. Repeats count from the bottom of the picture, as the CPU shaders count them. False
// when the texture repeats too often to draw this way.
[[nodiscard]] bool AddTiled(Mesh& out, ClipPolygon polygon, const MaterialQuad& quad, Vector2 scale,
                            Vector2 offset);

}  // namespace engine
