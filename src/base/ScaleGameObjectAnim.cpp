/*
 * Tweens the scale of a window's content and sets off the backdrop's fade alongside it. Awake
 * collapses the content to zero, DoScaleUpAnim brings it to full size, and DoScaleDownAnim shrinks
 * it and may then destroy an object.
 */
#include "base/ScaleGameObjectAnim.h"

#include "base/FadeGameObjectAnim.h"
#include "engine/core/objects/GameObject.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void ScaleGameObjectAnim::Awake() {
    currentTransform = &transform();
    // The content stays collapsed until DoScaleUpAnim runs, so it cannot flash at full size before
    // the opening delay is over.
    currentTransform->localScale = engine::Vector3::zero();
}

engine::GameObject* ScaleGameObjectAnim::FindBlackBg() const {
    engine::GameObject* parent = gameObject().parent();
    if (!parent) return nullptr;
    // Content directly under the window has the backdrop as a sibling. For SafeArea/MainContent
    // the parent is SafeArea, so the search moves up to the window.
    if (engine::GameObject* sibling = parent->FindChild("BlackBg")) return sibling;
    engine::GameObject* grandparent = parent->parent();
    return grandparent ? grandparent->FindChild("BlackBg") : nullptr;
}

void ScaleGameObjectAnim::DoScaleUpAnim(float delay) {
    // The delay holds back the scaling only; the backdrop fade below starts at once.
    engine::DOScale(transform(), engine::Vector3::one(), 0.3f).SetDelay(delay).SetEase(engine::Ease::OutBack);
    if (engine::GameObject* backdrop = FindBlackBg()) {
        if (auto* fade = backdrop->GetComponent<FadeGameObjectAnim>()) fade->DoFadeInAnim();
    }
}

void ScaleGameObjectAnim::DoScaleDownAnim(engine::GameObject* objToDestroy, float delay) {
    // The tween ends later, so it captures a handle, not a raw pointer that could dangle by then.
    engine::Handle<engine::GameObject> target(objToDestroy);
    engine::DOScale(transform(), engine::Vector3(0.3f, 0.3f, 0.3f), 0.1f)
        .SetDelay(delay)
        .SetEase(engine::Ease::InSine)
        .OnComplete([target] {
            // Destroying twice is harmless; a window already gone reads as absent here.
            if (target) engine::Destroy(*target.get());
        });
    if (engine::GameObject* backdrop = FindBlackBg()) {
        // DoFadeOutAnim ignores its argument, so the backdrop clears immediately, not after 0.2 s.
        if (auto* fade = backdrop->GetComponent<FadeGameObjectAnim>()) fade->DoFadeOutAnim(0.2f);
    }
}

}  // namespace game
