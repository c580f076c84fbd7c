/*
 * Turns encoded picture bytes into a sprite, and a sprite's part of its bitmap back into plain
 * picture data. Both directions use rows without padding, four bytes per pixel in the order red,
 * green, blue, alpha, and neither keeps state between calls. Failure shows in the result: a null
 * sprite one way, an empty ImageData the other.
 */
#include "services/social/SocialPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/sprites/Sprite.h"

namespace game {

std::shared_ptr<engine::Sprite> SocialPictures::FromBytes(const std::string& name, engine::ByteView bytes) {
    auto image = engine::ImageData::DecodeBounded(bytes, kMaxPixels);
    if (!image || image->empty()) {
        engine::Log::Warning("social picture " + name +
                             " does not read: " + (image ? "empty" : image.error()));
        return nullptr;
    }
    auto bitmap = std::make_shared<engine::Bitmap>(image->width(), image->height());
    const engine::Bytes& rgba = image->rgba();
    auto& pixels = bitmap->pixels();
    // Pixel i takes bytes 4i to 4i + 3, so pixel 2 reads bytes 8 to 11. The bitmap was made with
    // the picture's own width and height, which ties the two lengths together.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
    bitmap->Touch();
    return std::make_shared<engine::Sprite>(name, std::move(bitmap));
}

engine::ImageData SocialPictures::PixelsOf(const engine::Sprite& sprite) {
    const auto& bitmap = sprite.texture();
    if (!bitmap || bitmap->empty()) return {};
    const engine::Rect rect = sprite.pixelRect();
    // The corner is clamped before the size, so bitmap->width() - x0 cannot be negative. On a
    // bitmap 100 wide, a rect at 90 with width 20 gives x0 = 90 and width 10.
    const int x0 = std::clamp(static_cast<int>(std::lround(rect.x)), 0, bitmap->width());
    const int y0 = std::clamp(static_cast<int>(std::lround(rect.y)), 0, bitmap->height());
    const int width = std::clamp(static_cast<int>(std::lround(rect.width)), 0, bitmap->width() - x0);
    const int height = std::clamp(static_cast<int>(std::lround(rect.height)), 0, bitmap->height() - y0);
    if (width <= 0 || height <= 0) return {};
    engine::Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Rgba8 p = bitmap->At(x0 + x, y0 + y);
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
        }
    }
    return engine::ImageData(width, height, std::move(rgba));
}

}  // namespace game
