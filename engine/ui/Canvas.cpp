#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Awake() {
    if (!dynamic_cast<RectTransform*>(&transform())) gameObject().AddComponent<RectTransform>();
    UiSystem::Get();
}

RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

bool Canvas::isRootCanvas() const {
    for (GameObject* up = gameObject().parent(); up; up = up->parent()) {
        if (up->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* top = this;
    for (GameObject* up = gameObject().parent(); up; up = up->parent()) {
        if (auto* c = up->GetComponent<Canvas>()) top = c;
    }
    return *top;
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    for (GameObject* up = gameObject().parent(); up; up = up->parent()) {
        if (auto* c = up->GetComponent<Canvas>()) return c->EffectiveSortingOrder();
    }
    return sortingOrder;
}

Vector2 Canvas::PixelSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    return Screen::size();
}

void Canvas::FitToScreen() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform& rt = rectTransform();
    const Vector2 pixels = PixelSize();
    rt.localScale = {scaleFactor_, scaleFactor_, 1};
    rt.localEulerAngles = Vector3::zero();
    rt.SetAnchors(Vector2::zero(), Vector2::zero());
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(pixels / scaleFactor_);
    rt.SetAnchoredPosition(pixels / 2);
}

void Canvas::ForceUpdateCanvases() { UiSystem::Get().UpdateCanvases(); }

}  // namespace engine
