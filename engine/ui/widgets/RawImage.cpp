/*
 * Draws a bitmap as a single quad over the rectangle and takes its natural size from the part that
 * uvRect selects.
 */
#include "engine/ui/widgets/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(Mesh& mesh, Color tint) {
    AddRectQuad(mesh, rectTransform().rect(), tint, material ? Rect(0, 0, 1, 1) : uvRect);
}

std::shared_ptr<Bitmap> RawImage::mainTexture() {
    return texture;
}

// A 256-pixel-wide texture with uvRect.width 0.5 prefers 128 units.
Vector2 RawImage::preferredSize() const {
    if (!texture) return {0, 0};
    return {texture->width() * uvRect.width, texture->height() * uvRect.height};
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform& rt = rectTransform();
    // With the anchors together, the size delta is the whole size.
    rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
    rt.SetSizeDelta(preferredSize());
}

}  // namespace engine
