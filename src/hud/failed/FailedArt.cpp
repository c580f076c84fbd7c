/*
 * Draws three pictures in code, each on a 256 by 256 bitmap. A picture is a list of layers, and
 * each layer pairs a test that tells whether a point is covered with a colour. Paint rasterizes
 * the layers one by one and blends each over the result so far, so their order decides what stays
 * visible. Each picture is painted on its first request and kept in a function static, so callers
 * share one sprite.
 */
#include "hud/failed/FailedArt.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/render/Bitmap.h"
#include "engine/render/sprites/ShapeSprites.h"

namespace game::failed_art {

namespace {

using engine::Color;
using Inside = std::function<bool(float, float)>;

// The test gets a point in bitmap units, so the shapes' numbers are tied to the size passed to
// Paint.
struct Layer {
    Inside inside;
    Color color;
};

// Layers painted in order, each over the ones before.
std::shared_ptr<engine::Sprite> Paint(const char* name, int size, std::initializer_list<Layer> layers) {
    std::shared_ptr<engine::Bitmap> out;
    for (const Layer& layer : layers) {
        auto map = engine::ShapeSprites::Rasterize(size, size, layer.inside, layer.color);
        // The first layer's bitmap becomes the canvas itself; an empty list would leave the sprite
        // with a null bitmap.
        if (!out) {
            out = map;
            continue;
        }
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const engine::Rgba8 top = map->At(x, y);
                // A point outside the shape leaves what lies below untouched.
                if (top.a == 0) continue;
                const engine::Rgba8 below = out->At(x, y);
                // An opaque top gives 0 here and replaces the colour below. With a top alpha of
                // 128, 255 over 40 gives (255 * 128 + 40 * 127) / 255 = 147, rounded down, and an
                // opaque base stays at 255.
                const int keep = 255 - top.a;
                const auto mix = [&](int t, int b) {
                    return static_cast<std::uint8_t>((t * top.a + b * keep) / 255);
                };
                out->Set(x, y,
                         {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b),
                          static_cast<std::uint8_t>(top.a + below.a * keep / 255)});
            }
        }
    }
    return std::make_shared<engine::Sprite>(name, out);
}

// Compares squares, which spares a square root; the rim counts as inside.
bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Edges are included, and the smaller corner must come first or no point matches.
bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

const Color kInk = Color::FromRgba8(40, 44, 60);
const Color kWhite = Color::white();

}  // namespace

std::shared_ptr<engine::Sprite> EnemyPicture() {
    static auto sprite =
        Paint("FailEnemy", 256,
              {{[](float x, float y) {
                    // A round body with eight spikes.
                    const float dx = x - 128, dy = y - 120;
                    const float angle = std::atan2(dy, dx);
                    // The cosine's size peaks eight times a turn. At angle 0 the reach is 84 + 22
                    // = 106, at 22.5 degrees it is 84, and the sixth power keeps the spikes
                    // narrow.
                    const float reach = 84 + 22 * std::pow(std::fabs(std::cos(4 * angle)), 6.0f);
                    return dx * dx + dy * dy <= reach * reach;
                },
                Color::FromRgba8(214, 72, 78)},
               {[](float x, float y) { return InCircle(x, y, 100, 134, 22) || InCircle(x, y, 156, 134, 22); },
                kWhite},
               {[](float x, float y) { return InCircle(x, y, 106, 130, 10) || InCircle(x, y, 150, 130, 10); },
                kInk},
               {[](float x, float y) {
                    // A frowning mouth.
                    const float dy = y - 62, dx = x - 128;
                    const float ring = dx * dx + dy * dy;
                    // A band 34 to 44 from (128, 62), cut to y above 86, leaves only an arc; at x
                    // = 128 it covers 96 to 106.
                    return ring >= 34 * 34 && ring <= 44 * 44 && y > 86;
                },
                kInk}});
    return sprite;
}

std::shared_ptr<engine::Sprite> TrapPicture() {
    // The barrel is painted over the plate, and the streaks come last with alpha 0.7, so whatever
    // they cross shows through.
    static auto sprite = Paint(
        "FailTrap", 256,
        {{[](float x, float y) { return InBox(x, y, 24, 40, 64, 216); }, Color::FromRgba8(120, 110, 100)},
         {[](float x, float y) { return InBox(x, y, 64, 104, 150, 152) || InCircle(x, y, 70, 128, 40); },
          kInk},
         {[](float x, float y) {
              // A spinning star flying out of the barrel.
              const float dx = x - 200, dy = y - 128;
              const float angle = std::atan2(dy, dx);
              // Four points a turn, reaching from 18 to 40; the 0.4 inside the cosine tilts the
              // star by 0.2 radians.
              const float reach = 18 + 22 * std::pow(std::fabs(std::cos(2 * angle + 0.4f)), 3.0f);
              return dx * dx + dy * dy <= reach * reach;
          },
          Color::FromRgba8(255, 176, 46)},
         {[](float x, float y) { return InBox(x, y, 154, 122, 172, 134) || InBox(x, y, 150, 140, 164, 148); },
          Color(1, 1, 1, 0.7f)}});
    return sprite;
}

std::shared_ptr<engine::Sprite> TimerPicture() {
    // The dark disc of radius 100 under the pale one of 84 leaves a rim 16 wide, and the small
    // disc painted last covers the joint of the hands.
    static auto sprite = Paint(
        "FailTimer", 256,
        {{[](float x, float y) { return InCircle(x, y, 128, 120, 100) || InBox(x, y, 112, 214, 144, 240); },
          kInk},
         {[](float x, float y) { return InCircle(x, y, 128, 120, 84); }, Color::FromRgba8(255, 250, 240)},
         {[](float x, float y) {
              // Hands at twelve, and the tick marks of the quarters.
              const bool hand = InBox(x, y, 122, 118, 134, 188) || InBox(x, y, 124, 114, 176, 126);
              // Each mark runs from 60 to 78 away from the centre (128, 120), inside the face's
              // radius of 84.
              const bool marks = InBox(x, y, 124, 180, 132, 198) || InBox(x, y, 124, 42, 132, 60) ||
                                 InBox(x, y, 50, 116, 68, 124) || InBox(x, y, 188, 116, 206, 124);
              return hand || marks;
          },
          Color::FromRgba8(214, 72, 78)},
         {[](float x, float y) { return InCircle(x, y, 128, 120, 12); }, kInk}});
    return sprite;
}

}  // namespace game::failed_art
