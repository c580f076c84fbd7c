/*
 * Sets the store icon on the image beside this component when it is enabled, and can draw such an
 * icon pixel by pixel in greys. An absent image or icon leaves everything as it is.
 */
#include "services/social/ShareIconManageScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/ui/widgets/Image.h"

namespace game {

void ShareIconManageScript::OnEnable() {
    if (auto* image = gameObject().GetComponent<engine::Image>(); image && googleIcon)
        image->sprite = googleIcon;
}

std::shared_ptr<engine::Sprite> ShareIconManageScript::DrawnStoreIcon(int size) {
    size = std::max(size, 8);
    auto bitmap = std::make_shared<engine::Bitmap>(size, size);
    const float radius = size * 0.22f, s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance outside the rounded square's corner circles.
            const float cx = std::clamp(px, radius, s - radius), cy = std::clamp(py, radius, s - radius);
            // Clamping gives the nearest point of the inner square, so the distance is zero except
            // near edges and corners. At size 100 the radius is 22, and pixel (0, 0) is about 30
            // away, so it is skipped.
            const float corner = std::hypot(px - cx, py - cy);
            if (corner > radius) continue;
            // The play triangle: pointing right, centred.
            const float u = (px - s * 0.36f) / (s * 0.36f), v = std::abs(py - s * 0.5f) / (s * 0.3f);
            // At size 100 the triangle runs from x = 36, where it is 60 high, to its tip at x =
            // 72.
            const bool triangle = u >= 0 && u <= 1 && v <= 1 - u;
            const std::uint8_t shade = triangle ? 255 : 150;
            bitmap->Set(x, y, {shade, shade, shade, 255});
        }
    }
    bitmap->Touch();
    return std::make_shared<engine::Sprite>("StoreIcon", std::move(bitmap));
}

}  // namespace game
