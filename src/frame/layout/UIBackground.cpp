/*
 * Resizes a square background through delayed calls made by method name. Enabling first gives it a
 * provisional square as wide as the screen, then hands over to the base class; both
 * ApplyWhenEnabled and later turns go through OnOrientationChanged, which schedules one of the two
 * SetBGSize methods.
 */
#include "frame/layout/UIBackground.h"

#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kResizeDelay = 0.15f;
}  // namespace

void UIBackground::Awake() {
    rect = FindRect();
    mainBG = &gameObject();
    if (engine::GameObject* parent = gameObject().parent())
        parent_rect = parent->GetComponent<engine::RectTransform>();
    // These strings must match the names passed to Invoke in OnOrientationChanged.
    RegisterMethod("SetBGSize_Landscape", &UIBackground::SetBGSize_Landscape);
    RegisterMethod("SetBGSize_Potrait", &UIBackground::SetBGSize_Potrait);
}

void UIBackground::OnEnable() {
    const float width = static_cast<float>(engine::Screen::width());
    if (rect) rect->SetSizeDelta({width, width});
    OrientationLayout::OnEnable();
}

void UIBackground::OnOrientationChanged(ScreenOrientation orientation) {
    // Every value other than the two landscape ones counts as portrait here, unlike in the
    // components that use ExactlyLandscape.
    const bool landscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    CancelInvoke();
    Invoke(landscape ? "SetBGSize_Landscape" : "SetBGSize_Potrait", kResizeDelay);
}

void UIBackground::ApplyWhenEnabled() {
    const bool wide = engine::Screen::width() > engine::Screen::height();
    OnOrientationChanged(wide ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
}

void UIBackground::SetBGSize_Landscape() {
    // Measured when the delay ends, not when the turn is announced: a parent 1600 wide and 900
    // high gives a 1600 by 1600 square, moved 100 units down.
    if (!rect || !parent_rect) return;
    const float width = parent_rect->rect().width;
    rect->SetAnchoredPosition({0, -100});
    rect->SetSizeDelta({width, width});
}

void UIBackground::SetBGSize_Potrait() {
    if (!rect || !parent_rect) return;
    const float height = parent_rect->rect().height;
    rect->SetSizeDelta({height, height});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace game
