#include "engine/render/ScreenReadBack.h"

#include <algorithm>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

PixelRect ClampToScreen(PixelRect area, Vector2Int screen) {
    const int left = std::max(area.x, 0);
    const int bottom = std::max(area.y, 0);
    // Summed in 64 bits: a rectangle from outside input may hold any number.
    const long long right =
        std::min<long long>(static_cast<long long>(area.x) + std::max(area.width, 0), screen.x);
    const long long top =
        std::min<long long>(static_cast<long long>(area.y) + std::max(area.height, 0), screen.y);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, static_cast<int>(right - left), static_cast<int>(top - bottom)};
}

Result<Bitmap> ReadScreenPixels(Renderer* renderer, PixelRect area) {
    if (!renderer) return Fail("nothing draws the screen");
    const PixelRect inside = ClampToScreen(area, renderer->screenSize());
    if (inside.empty()) return Fail("the rectangle lies outside the screen");
    auto screen = renderer->ReadScreen();
    if (!screen) return Fail(screen.error());
    // The renderer may have been resized since it reported its size.
    const PixelRect read = ClampToScreen(inside, {screen->width(), screen->height()});
    if (read.empty()) return Fail("the rectangle lies outside the screen");
    Bitmap out(read.width, read.height);
    const int screenTop = screen->height() - (read.y + read.height);  // the rectangle's top row, from the top
    for (int row = 0; row < read.height; ++row) {
        for (int column = 0; column < read.width; ++column)
            out.Set(column, row, screen->At(read.x + column, screenTop + row));
    }
    return out;
}

}  // namespace engine
