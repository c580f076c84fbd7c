/*
 * Pairs a bitmap with the pixel rectangle to draw from it, the whole bitmap unless one is given,
 * and maps points of that rectangle to texture coordinates.
 */
#include "engine/render/sprites/Sprite.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<Bitmap> texture)
    : name_(std::move(name)), texture_(std::move(texture)) {
    if (texture_)
        rect_ = Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
}

Sprite::Sprite(std::string name, std::shared_ptr<Bitmap> texture, Rect pixelRect, SpriteBorder border)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(pixelRect), border_(border) {}

Vector2 Sprite::Uv(Vector2 fraction) const {
    if (!texture_ || texture_->empty()) return fraction;
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // Rows count from the top, hence 1 - y: fraction y 0 in a rect at 16, 32 high, gives row 48.
    return {(rect_.x + fraction.x * rect_.width) / w, (rect_.y + (1 - fraction.y) * rect_.height) / h};
}

}  // namespace engine
