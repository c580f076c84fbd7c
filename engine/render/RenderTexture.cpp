/*
 * Allocates, resizes and frees one shared bitmap; sizes below 1 become 1, so Resize(0, 0) keeps
 * one pixel, unlike Release.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : bitmap_(std::make_shared<Bitmap>()) {
    bitmap_->ResizeCleared(std::max(1, width), std::max(1, height));
}

void RenderTexture::Release() {
    bitmap_->Resize(0, 0);
}

void RenderTexture::Resize(int width, int height) {
    bitmap_->ResizeCleared(std::max(1, width), std::max(1, height));
}

}  // namespace engine
