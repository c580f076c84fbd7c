#include "menus/moregames/MoreGamesArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/sprites/ShapeSprites.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeSprites;

// Inside a rounded rectangle of the given half sizes and corner radius, centred on the origin.
bool InRounded(float x, float y, float halfW, float halfH, float radius) {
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
            return InRounded(cx, cy, half, half, 20) && !InRounded(cx, cy, half - kBand, half - kBand, 14);
        },
        Color::white());
    return std::make_shared<engine::Sprite>("moregames_frame", bitmap,
                                            engine::Rect(0, 0, kSize, kSize),
                                            engine::SpriteBorder{26, 26, 26, 26});
}

}  // namespace

std::shared_ptr<engine::Sprite> MoreGamesArt::DotOn() {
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
    static const auto sprite = ShapeSprites::Polygon(
        64, 64, {{0.3f, 0.12f}, {0.78f, 0.5f}, {0.3f, 0.88f}, {0.3f, 0.68f}, {0.52f, 0.5f}, {0.3f, 0.32f}},
        Color::white());
    return sprite;
}

}  // namespace game
