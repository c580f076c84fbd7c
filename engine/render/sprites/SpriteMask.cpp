/*
 * Tests a point of a sprite against the alpha of the single bitmap pixel under it.
 */
#include "engine/render/sprites/SpriteMask.h"

#include <algorithm>

#include "engine/render/Bitmap.h"

namespace engine {

bool SpriteMask::Covers(Vector2 fraction) const {
    if (!enabled() || !sprite || !sprite->texture()) return false;
    if (fraction.x < 0 || fraction.x > 1 || fraction.y < 0 || fraction.y > 1) return false;
    const Bitmap& bitmap = *sprite->texture();
    const Rect r = sprite->pixelRect();
    // Pixel rows count from the top; fractions from the bottom.
    const int x = std::clamp(static_cast<int>(r.x + fraction.x * r.width), 0, bitmap.width() - 1);
    // Fraction y 0 gives the row just past the rect's bottom: for a full bitmap of 32 rows that is
    // 32, clamped to 31.
    const int y = std::clamp(static_cast<int>(r.y + (1 - fraction.y) * r.height), 0, bitmap.height() - 1);
    return static_cast<float>(bitmap.At(x, y).a) / 255.0f > alphaCutoff;
}

}  // namespace engine
