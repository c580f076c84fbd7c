#pragma once
// A picture to draw: a bitmap (or a part of one) with a border for nine-slice stretching.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // in pixels of the bitmap
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<Bitmap> texture);
    Sprite(std::string name, std::shared_ptr<Bitmap> texture, Rect pixelRect, SpriteBorder border = {});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Bitmap>& texture() const { return texture_; }
    // The part of the bitmap, in pixels with y from the top.
    Rect pixelRect() const { return rect_; }
    Vector2 size() const { return rect_.size(); }
    const SpriteBorder& border() const { return border_; }
    // Texture coordinates of a point given as fractions of the sprite (0,0 bottom-left .. 1,1 top-right).
    Vector2 Uv(Vector2 fraction) const;

private:
    std::string name_;
    std::shared_ptr<Bitmap> texture_;
    Rect rect_;
    SpriteBorder border_;
};

}  // namespace engine
