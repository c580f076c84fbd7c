/*
 * Picks the main camera and turns its viewport fractions into pixels of its texture or the screen,
 * which the point conversion then measures against.
 */
#include "engine/ui/Camera.h"

#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::pixelRect() const {
    const Vector2 size = targetTexture ? Vector2{static_cast<float>(targetTexture->width()),
                                                 static_cast<float>(targetTexture->height())}
                                       : Screen::size();
    // Fractions are clamped before scaling; a width of 0.5 on a target 1920 pixels wide gives 960.
    const Rect r{Mathf::Clamp01(rect.x), Mathf::Clamp01(rect.y), Mathf::Clamp01(rect.width),
                 Mathf::Clamp01(rect.height)};
    return {r.x * size.x, r.y * size.y, r.width * size.x, r.height * size.y};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Rect p = pixelRect();
    // An empty viewport gives 0 instead of dividing by zero. Points outside the viewport fall
    // outside 0..1.
    return {p.width > 0 ? (world.x - p.x) / p.width : 0, p.height > 0 ? (world.y - p.y) / p.height : 0,
            world.z};
}

}  // namespace engine
