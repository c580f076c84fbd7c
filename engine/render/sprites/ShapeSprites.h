#pragma once
// Sprites drawn by code, anti-aliased, white unless a colour is given (images tint them), so the game needs
// no art for its panels, buttons, cells and markers.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/sprites/Sprite.h"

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
    // A template, so the test is inlined: it runs sixteen times a pixel, and screens draw dozens of these
    // while they are built. `whole(x, row)` may say a pixel (column x, row from the top) is covered by all
    // its samples, so they are not tested one by one; it must only say so where that holds.
    template <class Inside>
    static std::shared_ptr<Bitmap> Rasterize(int width, int height, const Inside& inside, Color fill) {
        return Rasterize(width, height, inside, fill, [](int, int) { return false; });
    }
    template <class Inside, class Whole>
    static std::shared_ptr<Bitmap> Rasterize(int width, int height, const Inside& inside, Color fill,
                                             const Whole& whole);
};

template <class Inside, class Whole>
std::shared_ptr<Bitmap> ShapeSprites::Rasterize(int width, int height, const Inside& inside, Color fill,
                                                const Whole& whole) {
    width = std::max(1, width);
    height = std::max(1, height);
    auto bitmap = std::make_shared<Bitmap>(width, height);
    constexpr int n = 4;
    // One colour per count of covered samples, made once rather than per pixel.
    Rgba8 shades[n * n + 1];
    for (int hits = 0; hits <= n * n; ++hits) {
        Color c = fill;
        c.a *= static_cast<float>(hits) / (n * n);
        shades[hits] = Rgba8::From(c);
    }
    std::vector<Rgba8>& pixels = bitmap->pixels();
    for (int y = 0; y < height; ++y) {
        Rgba8* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (whole(x, y)) {
                row[x] = shades[n * n];
                continue;
            }
            int hits = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    // Rows of the bitmap run downwards; shapes are described with y up.
                    const float px = x + (sx + 0.5f) / n;
                    const float py = height - (y + (sy + 0.5f) / n);
                    hits += inside(px, py) ? 1 : 0;
                }
            }
            if (hits != 0) row[x] = shades[hits];
        }
    }
    bitmap->Touch();
    return bitmap;
}

}  // namespace engine
