/*
 * Draws the pictures of the more-games screens pixel by pixel or from simple shapes. App icons and
 * banners go through Paint, which asks a colour function for each pixel and smooths the rounded
 * edge, with Shade for the background and Walls for the maze. The dots, frame, arrows and chevron
 * are built on first use and kept.
 */
#include "menus/moregames/MoreGamesArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Bitmap.h"
#include "engine/render/sprites/ShapeSprites.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeSprites;

// Inside a rounded rectangle of the given half sizes and corner radius, centred on the origin.
bool InRounded(float x, float y, float halfW, float halfH, float radius) {
    // qx and qy tell how far the point lies beyond the straight part of each side. Only when both
    // are positive is it in a corner, where the circle test applies. For half sizes of 36 and a
    // radius of 20 the corners begin 16 from the centre.
    const float qx = std::fabs(x) - (halfW - radius);
    const float qy = std::fabs(y) - (halfH - radius);
    if (qx <= 0 || qy <= 0) return std::fabs(x) <= halfW && std::fabs(y) <= halfH;
    return qx * qx + qy * qy <= radius * radius;
}

std::shared_ptr<engine::Sprite> MakeFrame() {
    constexpr int kSize = 72;
    constexpr float kBand = 7;
    const float half = kSize / 2.0f;
    auto bitmap = ShapeSprites::Rasterize(
        kSize, kSize,
        [&](float x, float y) {
            const float cx = x - half, cy = y - half;
            // The ring is the outer shape minus one 7 pixels smaller on each side. The inner
            // radius is smaller too, 14 against 20, which keeps the band about equally thick
            // around the corners.
            return InRounded(cx, cy, half, half, 20) && !InRounded(cx, cy, half - kBand, half - kBand, 14);
        },
        Color::white());
    // The 26 pixel border is larger than the corner radius of 20, so stretching the sliced sprite
    // leaves the corners undistorted.
    return std::make_shared<engine::Sprite>("moregames_frame", bitmap, engine::Rect(0, 0, kSize, kSize),
                                            engine::SpriteBorder{26, 26, 26, 26});
}

// Corridor walls over the unit square, a different little maze for each seed.
bool Walls(float u, float v, int seed) {
    constexpr int kCells = 5;
    const int cx = static_cast<int>(u * kCells), cy = static_cast<int>(v * kCells);
    const float fx = u * kCells - static_cast<float>(cx), fy = v * kCells - static_cast<float>(cy);
    // Each cell gets one wall, on the side picked here: 0 left, 1 low v, 2 right, 3 high v. For
    // cell (1, 2) and seed 1 the sum is 7 + 26 + 31 + 2 = 66, and 66 % 4 = 2 puts the wall on the
    // right.
    const int side = (cx * 7 + cy * 13 + seed * 31 + (cx * cy * seed) % 5) % 4;
    constexpr float kEdge = 0.18f;
    return (side == 0 && fx < kEdge) || (side == 1 && fy < kEdge) || (side == 2 && fx > 1 - kEdge) ||
           (side == 3 && fy > 1 - kEdge);
}

Color Shade(Color colour, float t) {
    // The factor runs from 0.75 at t = 0 to 1.2 at t = 1. With v passed as t the picture is darker
    // at the bottom, and the channels are capped at 1 because the top would overshoot.
    const float f = 0.75f + 0.45f * t;
    return {std::min(colour.r * f, 1.0f), std::min(colour.g * f, 1.0f), std::min(colour.b * f, 1.0f), 1};
}

// Draws by a colour for each pixel centre (y up, 0..1), with the rounded rectangle's edge smoothed.
std::shared_ptr<engine::Sprite> Paint(const char* name, int width, int height, float radius,
                                      const std::function<Color(float, float)>& colourAt) {
    auto bitmap = std::make_shared<engine::Bitmap>(width, height);
    const float halfW = static_cast<float>(width) / 2, halfH = static_cast<float>(height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Nine sample points per pixel are tested against the rounded shape, and their count
            // becomes the edge's opacity: 5 of 9 inside gives about 0.56.
            int inside = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx)
                    inside += InRounded(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 3 - halfW,
                                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 3 - halfH,
                                        halfW, halfH, radius)
                                  ? 1
                                  : 0;
            if (inside == 0) continue;
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            // Bitmap rows count downwards while v counts upwards, so row 0 of 128 has v of about
            // 0.996.
            const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            Color c = colourAt(u, v);
            c.a *= static_cast<float>(inside) / 9;
            bitmap->Set(x, y, engine::Rgba8::From(c));
        }
    }
    bitmap->Touch();
    return std::make_shared<engine::Sprite>(name, bitmap);
}

}  // namespace

// Every call paints a new bitmap, unlike the shared pictures below, so callers should keep the
// result.
std::shared_ptr<engine::Sprite> MoreGamesArt::AppIcon(Color colour, int seed) {
    return Paint("app_icon", 128, 128, 28, [colour, seed](float u, float v) {
        // The maze fills the middle 68 percent, and the division by 0.68 stretches that window
        // back to 0..1 as Walls expects.
        if (u > 0.16f && u < 0.84f && v > 0.16f && v < 0.84f &&
            Walls((u - 0.16f) / 0.68f, (v - 0.16f) / 0.68f, seed))
            return Color::white();
        return Shade(colour, v);
    });
}

std::shared_ptr<engine::Sprite> MoreGamesArt::AppBanner(Color colour, int seed) {
    return Paint("app_banner", 576, 356, 26, [colour, seed](float u, float v) {
        const Color base = Shade(colour, v);
        // Slanted light bands: ray swings between 0 and 1, and the seed shifts them so that
        // banners differ.
        const float ray = 0.5f + 0.5f * std::sin((u * 3 + v * 2) * 6 + static_cast<float>(seed));
        // Moves each channel at most 12 percent of the way to white, so it cannot pass 1.
        const Color lit{base.r + (1 - base.r) * 0.12f * ray, base.g + (1 - base.g) * 0.12f * ray,
                        base.b + (1 - base.b) * 0.12f * ray, 1};
        // The large maze takes the right part of the banner, from 0.56 to 0.94 of the width.
        if (u > 0.56f && u < 0.94f && v > 0.16f && v < 0.84f &&
            Walls((u - 0.56f) / 0.38f, (v - 0.16f) / 0.68f, seed))
            return Color::white();
        // v is scaled by 356 / 576 so that both distances are in units of the width; without it
        // the disc would be an ellipse. The radius of 0.17 is about 98 pixels.
        const float d = std::hypot(u - 0.26f, (v - 0.5f) * 356 / 576);
        if (d < 0.17f) {
            if (d > 0.14f) return Color::FromRgba8(255, 236, 160);
            // Inside the ring, u * 4 and v * 2 go past 1, which simply continues the cell pattern
            // at about 29 by 36 pixels a cell.
            return Walls(u * 4, v * 2, seed) ? Color::white() : lit;
        }
        return lit;
    });
}

std::shared_ptr<engine::Sprite> MoreGamesArt::DotOn() {
    // All callers get the same sprite, so changing it for one would change it for all.
    static const auto sprite = ShapeSprites::Circle(40, Color::FromRgba8(255, 214, 64));
    return sprite;
}

std::shared_ptr<engine::Sprite> MoreGamesArt::DotOff() {
    static const auto sprite = ShapeSprites::Circle(40, Color(1, 1, 1, 0.35f));
    return sprite;
}

std::shared_ptr<engine::Sprite> MoreGamesArt::Frame() {
    static const auto sprite = MakeFrame();
    return sprite;
}

std::shared_ptr<engine::Sprite> MoreGamesArt::ArrowOn() {
    static const auto sprite = ShapeSprites::Circle(96, Color::FromRgba8(255, 170, 40));
    return sprite;
}

std::shared_ptr<engine::Sprite> MoreGamesArt::ArrowOff() {
    static const auto sprite = ShapeSprites::Circle(96, Color(0.55f, 0.55f, 0.6f, 0.45f));
    return sprite;
}

std::shared_ptr<engine::Sprite> MoreGamesArt::Chevron() {
    // The outline is symmetric about y = 0.5, so mirroring it sideways keeps it level. The tip is
    // at x = 0.78 and the inner notch at 0.52.
    static const auto sprite = ShapeSprites::Polygon(
        64, 64, {{0.3f, 0.12f}, {0.78f, 0.5f}, {0.3f, 0.88f}, {0.3f, 0.68f}, {0.52f, 0.5f}, {0.3f, 0.32f}},
        Color::white());
    return sprite;
}

}  // namespace game
