#include "base/ScaleGameObjectAnim.h"

#include <algorithm>
#include <cmath>

#include "base/FadeGameObjectAnim.h"
#include "engine/core/objects/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScaleGameObjectAnim::Awake() {
    currentTransform = &transform();
    currentTransform->localScale = engine::Vector3::zero();
}

engine::GameObject* ScaleGameObjectAnim::FindBlackBg() const {
    engine::GameObject* parent = gameObject().parent();
    if (!parent) return nullptr;
    if (engine::GameObject* sibling = parent->FindChild("BlackBg")) return sibling;
    engine::GameObject* grandparent = parent->parent();
    return grandparent ? grandparent->FindChild("BlackBg") : nullptr;
}

float ScaleGameObjectAnim::RestScale() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::GameObject* parent = gameObject().parent();
    const auto* area = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !area) return 1;
    const engine::Vector2 size = rect->rect().size(), room = area->rect().size();
    if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return 1;
    // Content that fits (a window the size of the screen included) keeps its own size.
    if (size.x <= room.x && size.y <= room.y) return 1;
    constexpr float kMargin = 24;
    const float fit = std::min((room.x - kMargin) / size.x, (room.y - kMargin) / size.y);
    return std::clamp(fit, 0.25f, 1.0f);
}

void ScaleGameObjectAnim::LateUpdate() {
    if (!resting_) return;
    const float rest = RestScale();
    engine::Vector3 scale = transform().localScale;
    if (std::abs(scale.x - rest) < 1e-4f && std::abs(scale.y - rest) < 1e-4f) return;
    scale.x = scale.y = rest;
    transform().localScale = scale;
}

void ScaleGameObjectAnim::DoScaleUpAnim(float delay) {
    resting_ = false;
    const float rest = RestScale();
    const engine::Handle<ScaleGameObjectAnim> self(this);
    engine::DOScale(transform(), engine::Vector3(rest, rest, 1), 0.3f)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            if (self) self->resting_ = true;
        });
    if (engine::GameObject* backdrop = FindBlackBg()) {
        if (auto* fade = backdrop->GetComponent<FadeGameObjectAnim>()) fade->DoFadeInAnim();
    }
}

void ScaleGameObjectAnim::DoScaleDownAnim(engine::GameObject* objToDestroy, float delay) {
    resting_ = false;
    engine::Handle<engine::GameObject> target(objToDestroy);
    engine::DOScale(transform(), engine::Vector3(0.3f, 0.3f, 0.3f), 0.1f)
        .SetDelay(delay)
        .SetEase(engine::Ease::InSine)
        .OnComplete([target] {
            // Destroying twice is harmless; a window already gone reads as absent here.
            if (target) engine::Destroy(*target.get());
        });
    if (engine::GameObject* backdrop = FindBlackBg()) {
        if (auto* fade = backdrop->GetComponent<FadeGameObjectAnim>()) fade->DoFadeOutAnim(0.2f);
    }
}

}  // namespace game
