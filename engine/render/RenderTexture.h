#pragma once
// An off-screen picture that a canvas or a subtree is drawn into. After each drawing its pixels are read
// back into `bitmap()`, so it can be shown by an image, fed to a material or saved.

#include <memory>

#include "engine/render/Bitmap.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return bitmap_->width(); }
    int height() const { return bitmap_->height(); }
    // The same bitmap object for the texture's whole life; its content and version change with each drawing.
    const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }
    // Frees the pixels; the texture is empty until it is drawn into again at a new size.
    void Release();
    bool released() const { return bitmap_->empty(); }
    void Resize(int width, int height);

private:
    std::shared_ptr<Bitmap> bitmap_;
};

}  // namespace engine
