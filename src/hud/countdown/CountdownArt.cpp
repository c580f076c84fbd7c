/*
 * Draws the countdown's pictures in code instead of loading them. Shapes are given as tests of
 * whether a point lies inside, which Rasterize turns into bitmaps. Pictures without a colour
 * argument are made on first use and then shared, while the coloured ones are built anew on each
 * call, so callers should keep the result.
 */
#include "hud/countdown/CountdownArt.h"

#include <cmath>
#include <cstdint>

#include "engine/render/Bitmap.h"
#include "engine/render/sprites/ShapeSprites.h"

namespace game::countdown_art {

namespace {

using engine::Color;
using engine::ShapeSprites;

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

}  // namespace

std::shared_ptr<engine::Sprite> Disc() {
    static auto sprite = ShapeSprites::Circle(256);
    return sprite;
}

std::shared_ptr<engine::Sprite> Ring() {
    static auto sprite = ShapeSprites::RingSector(128, 104, 0, 360);
    return sprite;
}

std::shared_ptr<engine::Sprite> Hand() {
    static std::shared_ptr<engine::Sprite> sprite;
    if (!sprite) {
        auto bitmap = ShapeSprites::Rasterize(
            128, 24,
            [](float x, float y) {
                // Half the thickness falls from about 8.9 at x 2 to about 2.2 at x 124.
                const float half = 9.0f - 7.0f * x / 128.0f;  // tapering towards the tip
                return std::fabs(y - 12) <= half && x >= 2 && x <= 124;
            },
            Color::white());
        sprite = std::make_shared<engine::Sprite>("CountdownHand", bitmap);
    }
    return sprite;
}

std::shared_ptr<engine::Sprite> GiftBox(Color box, Color ribbon) {
    const float size = 128;
    auto boxPart = [](float x, float y) {
        // y grows upwards: the lid lies above the body and overhangs it by 8 on both sides.
        return InBox(x, y, 18, 8, 110, 78) || InBox(x, y, 10, 78, 118, 100);  // body and lid
    };
    auto ribbonPart = [](float x, float y) {
        if (InBox(x, y, 56, 8, 72, 100)) return true;
        // Two loops of the bow over the lid.
        const float lx = (x - 46) / 16, ly = (y - 110) / 10;
        // Scaling by 16 and 10 turns each ellipse into a unit circle. The loops span x 30 to 62
        // and 66 to 98, even about the ribbon at 64, and rest on the lid's top at y 100.
        const float rx = (x - 82) / 16, ry = (y - 110) / 10;
        return lx * lx + ly * ly <= 1 || rx * rx + ry * ry <= 1;
    };
    auto boxMap = ShapeSprites::Rasterize(128, 128, boxPart, box);
    auto ribbonMap = ShapeSprites::Rasterize(128, 128, ribbonPart, ribbon);
    // The ribbon is laid over the box pixel by pixel.
    for (int y = 0; y < static_cast<int>(size); ++y) {
        for (int x = 0; x < static_cast<int>(size); ++x) {
            const engine::Rgba8 r = ribbonMap->At(x, y);
            if (r.a == 0) continue;
            const engine::Rgba8 b = boxMap->At(x, y);
            // An opaque ribbon pixel replaces the box. At alpha 51 keep is 204, so 200 over 100
            // gives (200 * 51 + 100 * 204) / 255 = 120.
            const int keep = 255 - r.a;
            const auto mix = [&](int rc, int bc) {
                return static_cast<std::uint8_t>((rc * r.a + bc * keep) / 255);
            };
            const int alpha = r.a + b.a * keep / 255;
            boxMap->Set(x, y,
                        {mix(r.r, b.r), mix(r.g, b.g), mix(r.b, b.b), static_cast<std::uint8_t>(alpha)});
        }
    }
    return std::make_shared<engine::Sprite>("CountdownGiftBox", boxMap);
}

std::shared_ptr<engine::Sprite> BarFill(Color color) {
    return ShapeSprites::RoundedRect(256, 40, 18, color);
}

std::shared_ptr<engine::Sprite> WatchCase() {
    static std::shared_ptr<engine::Sprite> sprite;
    if (!sprite) {
        auto bitmap = ShapeSprites::Rasterize(
            256, 288,
            [](float x, float y) {
                const float dx = x - 128, dy = y - 128;
                // The case reaches up to y 252, so the crown, starting at 250, joins it without a
                // gap.
                if (dx * dx + dy * dy <= 124.0f * 124.0f) return true;
                if (InBox(x, y, 108, 250, 148, 286)) return true;  // the crown
                // Two lugs on the shoulders.
                const float lx = x - 44, ly = y - 220, rx = x - 212, ry = y - 220;
                // The lug centres lie about 124.6 from the case's centre, just past its radius of
                // 124, so roughly half of each stands out.
                return lx * lx + ly * ly <= 22.0f * 22.0f || rx * rx + ry * ry <= 22.0f * 22.0f;
            },
            Color::white());
        sprite = std::make_shared<engine::Sprite>("CountdownWatch", bitmap);
    }
    return sprite;
}

}  // namespace game::countdown_art
