/*
 * Works out where a canvas draws, how it sorts and how its root rectangle fits the output. The
 * canvas's own texture comes first, then the world camera in camera mode, then the screen, and the
 * output, clearing and size methods all follow that order. FitToScreen builds on that size and on
 * the root test.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/InstanceMap.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::RemapReferences(const InstanceMap& map) {
    map.Remap(worldCamera);
}

void Canvas::Awake() {
    EnsureRectTransform(gameObject());
    UiSystem::Get();
}

RectTransform& Canvas::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

bool Canvas::isRootCanvas() const {
    // A canvas that draws into a texture is the root of that drawing wherever it sits.
    if (targetTexture) return true;
    for (GameObject* up = gameObject().parent(); up; up = up->parent()) {
        if (up->GetComponent<Canvas>()) return false;
    }
    return true;
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    for (GameObject* up = gameObject().parent(); up; up = up->parent()) {
        // The nearest canvas above applies the same rule, so the walk ends at one that overrides
        // or is a root. A nested canvas of order 5 under a root of order 2 sorts as 2.
        if (auto* c = up->GetComponent<Canvas>()) return c->EffectiveSortingOrder();
    }
    return sortingOrder;
}

SortingKey Canvas::EffectiveSorting() const {
    if (overrideSorting || isRootCanvas()) return {sortingLayerID(), sortingOrder};
    for (GameObject* up = gameObject().parent(); up; up = up->parent()) {
        if (auto* c = up->GetComponent<Canvas>()) return c->EffectiveSorting();
    }
    return {sortingLayerID(), sortingOrder};
}

namespace {

const Camera* UsedCamera(const Canvas& c) {
    // A camera assigned in another render mode is ignored, so callers fall back to the screen.
    if (c.renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return c.worldCamera.get();
}

}  // namespace

RenderTexture* Canvas::outputTexture() const {
    if (targetTexture) return targetTexture.get();
    const Camera* camera = UsedCamera(*this);
    return camera ? camera->targetTexture.get() : nullptr;
}

Color Canvas::outputClearColor() const {
    if (targetTexture) return clearColor;
    const Camera* camera = UsedCamera(*this);
    return camera ? camera->backgroundColor : clearColor;
}

bool Canvas::clearsOutput() const {
    // Camera flags do not apply to the canvas's own texture, which is cleared regardless.
    const Camera* camera = targetTexture ? nullptr : UsedCamera(*this);
    return !camera || camera->clearFlags == Camera::ClearFlags::SolidColor;
}

bool Canvas::isShown() const {
    // Only a camera that is really in use can hide the canvas by being disabled.
    if (renderMode != RenderMode::ScreenSpaceCamera || targetTexture || !worldCamera) return true;
    return worldCamera->isActiveAndEnabled();
}

Rect Canvas::PixelRect() const {
    if (targetTexture) {
        return {0, 0, static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    }
    if (const Camera* camera = UsedCamera(*this)) return camera->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::FitToScreen() {
    // Nested and world-space canvases keep the placement they were given.
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform& rt = rectTransform();
    const Rect area = PixelRect();
    const Vector2 pixels = area.size();
    rt.localScale = {scaleFactor_, scaleFactor_, 1};
    rt.localEulerAngles = Vector3::zero();
    rt.SetAnchors(Vector2::zero(), Vector2::zero());
    rt.SetPivot({0.5f, 0.5f});
    // The size is divided by the scale set above: 1920 pixels at scale 2 become 960 units that
    // still cover 1920. The scale must not be zero.
    rt.SetSizeDelta(pixels / scaleFactor_);
    rt.SetAnchoredPosition(area.center());
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Get().UpdateCanvases(true);
}

}  // namespace engine
