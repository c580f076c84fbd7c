#pragma once
// Sprites drawn by code, anti-aliased, white unless a colour is given (images tint them), so the game needs
// no art for its panels, buttons, cells and markers.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class ShapeSprites {
public:
    // Rounded corners of `radius` pixels; the border is set so sliced images keep the corners round.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius,
                                               Color fill = Color::white());
    static std::shared_ptr<Sprite> Circle(int diameter, Color fill = Color::white());
    // A regular hexagon in the box; pointy top or flat top.
    static std::shared_ptr<Sprite> Hexagon(int width, int height, bool pointyTop = true,
                                           Color fill = Color::white());
    // An isosceles triangle filling the box, apex up or down.
    static std::shared_ptr<Sprite> Triangle(int width, int height, bool apexUp = true,
                                            Color fill = Color::white());
    // Part of a ring around the picture's centre: angles in degrees, counter-clockwise from the right.
    static std::shared_ptr<Sprite> RingSector(int outerRadius, float innerRadius, float startDegrees,
                                              float sweepDegrees, Color fill = Color::white());
    // Any polygon, corners given as fractions of the box (0,0 bottom-left .. 1,1 top-right).
    static std::shared_ptr<Sprite> Polygon(int width, int height, const std::vector<Vector2>& corners,
                                           Color fill = Color::white());

    // Coverage of each pixel by a shape given as an inside test on pixel coordinates (y up), 4x4 samples.
    static std::shared_ptr<Bitmap> Rasterize(int width, int height,
                                             const std::function<bool(float, float)>& inside, Color fill);
};

}  // namespace engine
