#pragma once
// A flat-coloured shape made of triangles in the object's local units: the board draws its cells, walls
// and trail pieces with it instead of sprites.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace game {

class ShapeGraphic : public engine::Graphic {
public:
    // Every three points are one triangle, in local units. Changed directly, call SetVerticesDirty().
    std::vector<engine::Vector2> triangles;

    void PopulateMesh(engine::Mesh& mesh, engine::Color tint) override;
    std::shared_ptr<engine::Bitmap> mainTexture() override { return nullptr; }

    void SetConvexPolygon(const std::vector<engine::Vector2>& outline);
    // A straight bar of the given thickness from a to b.
    void SetBar(engine::Vector2 a, engine::Vector2 b, float thickness);
    // A ring piece about the origin between two radii, from angle `from` to `to` in degrees.
    void SetAnnularSector(float innerRadius, float outerRadius, float fromDegrees, float toDegrees);
};

}  // namespace game
