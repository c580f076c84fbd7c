// Punch and jump tweens: offsets added to the start value along a fixed curve.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/objects/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The punch's share of the full punch at progress p: swing i of n goes out (even) or back (odd) and
// starts at (n - i) / n of the full size, so the first swing reaches the whole punch.
float PunchCurve(float p, int vibrato, float elasticity) {
    const int swings = std::max(1, vibrato);
    const float f = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(swings);
    const int swing = std::min(swings - 1, static_cast<int>(f));
    const float size = static_cast<float>(swings - swing) / static_cast<float>(swings);
    const float side = swing % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    return size * side * std::sin((f - static_cast<float>(swing)) * Mathf::PI);
}

// Height share of the current hop at progress p: 0 at each landing, 1 at the top.
float HopCurve(float p, int numJumps) {
    const float f = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(std::max(1, numJumps));
    const float hop = f - std::floor(f);
    return p >= 1.0f ? 0.0f : 4 * hop * (1 - hop);
}

template <class T>
Tweener Punch(Object& target, std::function<T()> get, std::function<void(T)> set, T punch, float duration,
              int vibrato, float elasticity) {
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    state->SetTarget(target);
    state->ease = Ease::Linear;
    auto origin = std::make_shared<T>();
    state->begin = [origin, get](TweenState&) { *origin = get(); };
    state->apply = [origin, set, punch, vibrato, elasticity](float e) {
        set(*origin + punch * PunchCurve(e, vibrato, elasticity));
    };
    state->distance = [punch] { return punch.magnitude(); };
    return Tweens::Add(std::move(state));
}

template <class T>
Tweener Jump(Object& target, std::function<T()> get, std::function<void(T)> set, T to, T up, float duration,
             int numJumps) {
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    state->SetTarget(target);
    state->ease = Ease::Linear;
    struct Range {
        T start{}, end{};
    };
    auto range = std::make_shared<Range>();
    state->begin = [range, get, to](TweenState& s) {
        range->start = get();
        range->end = s.relative ? range->start + to : to;
    };
    state->apply = [range, set, up, numJumps](float e) {
        set(range->start + (range->end - range->start) * e + up * HopCurve(e, numJumps));
    };
    state->distance = [range] { return (range->end - range->start).magnitude(); };
    return Tweens::Add(std::move(state));
}

}  // namespace

Tweener DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Punch<Vector3>(
        t, [p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, punch, duration, vibrato,
        elasticity);
}

Tweener DOLocalJump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration) {
    Transform* p = &t;
    return Jump<Vector3>(
        t, [p] { return p->localPosition; }, [p](Vector3 v) { p->localPosition = v; }, to,
        Vector3{0, jumpPower, 0}, duration, numJumps);
}

}  // namespace engine
