#pragma once
// A sprite (or plain colour) over the rectangle: stretched, nine-slice, repeated at its pixel size, or
// partly filled.

#include <memory>

#include "engine/render/sprites/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360 and Radial180: 0 bottom, 1 right
    // (Radial180: left), 2 top, 3 left (Radial180: right). Radial90: 0 bottom-left, 1 top-left, 2 top-right,
    // 3 bottom-right.
    Watched<std::shared_ptr<Sprite>> sprite{this, Change::Layout};
    Watched<Type> type{this, Change::Picture, Type::Simple};
    Watched<bool> preserveAspect{this, Change::Picture, false};
    Watched<FillMethod> fillMethod{this, Change::Picture, FillMethod::Radial360};
    Watched<float> fillAmount{this, Change::Picture, 1.0f};
    Watched<int> fillOrigin{this, Change::Picture, 0};
    Watched<bool> fillClockwise{this, Change::Picture, true};
    Watched<bool> fillCenter{this, Change::Picture, true};  // sliced and tiled: draw the middle part
    // Tiled: canvas units per sprite pixel are 1 / this; 2 halves the tiles.
    Watched<float> pixelsPerUnitMultiplier{this, Change::Picture, 1.0f};

    void PopulateMesh(Mesh& mesh, Color tint) override;
    std::shared_ptr<Bitmap> mainTexture() override;
    bool IsRaycastLocationValid(Vector2 world) const override;
    Vector2 preferredSize() const override;
    // Anchors together and size delta to the sprite's own size.
    void SetNativeSize();

    // fillAmount brought into 0..1, a NaN as 0: the only form the drawing and hit tests use.
    float FillFraction() const;
    // The drawn polygon of a filled image in local units (for hits and tests), counter-clockwise.
    std::vector<Vector2> FilledOutline() const;

private:
    Rect DrawRect() const;
    Vector2 Fraction(Vector2 local, const Rect& r) const;
    void AddFan(Mesh& mesh, const std::vector<Vector2>& outline, const Rect& r, Color tint);
    void AddSliced(Mesh& mesh, const Rect& r, Color tint);
    void AddTiled(Mesh& mesh, const Rect& r, Color tint);
    // Repeats the sprite part `uv` (fractions of the sprite) across `area` in copies of `tile` units,
    // from the bottom-left, the last copy in each direction cut to fit.
    void AddTiles(Mesh& mesh, const Rect& area, Vector2 tile, const Rect& uv, Color tint);
};

}  // namespace engine
