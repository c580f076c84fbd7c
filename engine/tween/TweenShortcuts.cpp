/*
 * Builds the tweens that move, turn, scale, fade, colour and shake objects. Most shortcuts pass a
 * getter and a setter to Make, which wraps them in a TweenState and hands it to Tweens::Add; paths
 * and shakes fill in a state of their own. Start values are read in begin, so begin must run
 * before apply or distance gives anything useful. The lambdas hold raw pointers to the component,
 * and the target set on the state is what ties the tween to that object's life.
 */
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"

namespace engine {

namespace {

// The overloads of Mix, Length and Add let Make work alike for float, Vector2, Vector3 and Color.
// The float and vector forms of Mix don't clamp t, which lets eases such as OutBack overshoot the
// end.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
float Length(float a, float b) {
    return std::fabs(b - a);
}
float Length(Vector2 a, Vector2 b) {
    return Vector2::Distance(a, b);
}
float Length(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}
float Length(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) +
                     (a.a - b.a) * (a.a - b.a));
}
float Add(float a, float b) {
    return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Makes a tween from a getter and a setter. The range is on the heap so that begin, apply and
// distance all see the same values. A null target leaves the state tied to no object, and
// adjustEnd, when given, may replace the end once the start is known.
template <class T>
Tweener Make(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration,
             std::function<T(T start, T end)> adjustEnd = {}) {
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    if (target) state->SetTarget(*target);
    struct Range {
        T start{}, end{};
    };
    auto range = std::make_shared<Range>();
    state->begin = [range, get, set, to, adjustEnd](TweenState& s) {
        range->start = get();
        // The order matters: the relative end is worked out first, then adjusted, and only then
        // swapped for from. With start 10, to 5 and both flags set, the range is 10 to 15 and then
        // 15 to 10.
        range->end = s.relative ? Add(range->start, to) : to;
        if (adjustEnd) range->end = adjustEnd(range->start, range->end);
        if (s.from) {
            std::swap(range->start, range->end);
            set(range->start);
        }
    };
    state->apply = [range, set](float e) { set(Mix(range->start, range->end, e)); };
    state->distance = [range] { return Length(range->start, range->end); };
    return Tweens::Add(std::move(state));
}

// The end angle reached the short way from start (each axis on its own).
Vector3 ShortestEnd(Vector3 start, Vector3 end) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
    // brings it within half a turn. From 350 to 10, d is -340 and then 20, so the end is 370 and
    // the turn is 20 degrees instead of 340.
    auto wrap = [](float from, float to) {
        float d = std::fmod(to - from, 360.0f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return from + d;
    };
    return {wrap(start.x, end.x), wrap(start.y, end.y), wrap(start.z, end.z)};
}

Vector3 WorldEuler(const Transform& t) {
    return {t.localEulerAngles.x, t.localEulerAngles.y, t.rotationZ()};
}

// Takes the parent's rotationZ() off z before storing it, so 90 under a parent at 30 is stored as
// 60. The parent is read at each call, which allows for one that turns while the tween runs; x and
// y are stored as they come.
void SetWorldEuler(Transform& t, Vector3 e) {
    const Transform* up = t.parent();
    t.localEulerAngles = {e.x, e.y, e.z - (up ? up->rotationZ() : 0.0f)};
}

RandomSource& ShakeRandom() {
    // Shakes draw from their own source so they never move the game's seeded draws.
    static RandomSource source(0x5eed);
    return source;
}

Tweener Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, bool local) {
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    state->SetTarget(t);
    state->ease = Ease::OutQuad;
    // Starts empty and is filled in begin, since the first point is where the object stands at
    // that moment. That point has waypoint index 0, so the first waypoint given by the caller is
    // index 1.
    auto path = std::make_shared<CatmullRomPath>();
    Transform* target = &t;
    state->begin = [path, target, waypoints, type, local](TweenState&) {
        std::vector<Vector3> points;
        points.push_back(local ? target->localPosition : target->position());
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        *path = CatmullRomPath(std::move(points), type == PathType::CatmullRom);
    };
    state->apply = [path, target, local](float e) {
        const Vector3 p = path->PointAt(e);
        if (local) {
            target->localPosition = p;
        } else {
            target->SetPosition(p);
        }
    };
    state->distance = [path] { return path->length(); };
    state->waypointAt = [path](float e) { return path->WaypointAt(e); };
    return Tweens::Add(std::move(state));
}

}  // namespace

Tweener DOMove(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Make<Vector3>(
        p, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration);
}
Tweener DOLocalMove(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Make<Vector3>(
        p, [p] { return p->localPosition; }, [p](Vector3 v) { p->localPosition = v; }, to, duration);
}
Tweener DOLocalMoveX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Make<float>(
        p, [p] { return p->localPosition.x; }, [p](float v) { p->localPosition.x = v; }, to, duration);
}
Tweener DOLocalMoveY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Make<float>(
        p, [p] { return p->localPosition.y; }, [p](float v) { p->localPosition.y = v; }, to, duration);
}
Tweener DOAnchorPos(RectTransform& t, Vector2 to, float duration) {
    RectTransform* p = &t;
    return Make<Vector2>(
        p, [p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); }, to,
        duration);
}
Tweener DOAnchorPosX(RectTransform& t, float to, float duration) {
    RectTransform* p = &t;
    return Make<float>(
        p, [p] { return p->anchoredPosition().x; },
        [p](float v) {
            // Reads y afresh at each step, so a tween of the other axis can run at the same time
            // without either undoing the other.
            p->SetAnchoredPosition({v, p->anchoredPosition().y});
        },
        to, duration);
}
Tweener DOAnchorPosY(RectTransform& t, float to, float duration) {
    RectTransform* p = &t;
    return Make<float>(
        p, [p] { return p->anchoredPosition().y; },
        [p](float v) {
            p->SetAnchoredPosition({p->anchoredPosition().x, v});
        },
        to, duration);
}
Tweener DOSizeDelta(RectTransform& t, Vector2 to, float duration) {
    RectTransform* p = &t;
    return Make<Vector2>(
        p, [p] { return p->sizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, to, duration);
}
Tweener DOScale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Make<Vector3>(
        p, [p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, to, duration);
}
Tweener DOScale(Transform& t, float to, float duration) {
    return DOScale(t, Vector3{to, to, to}, duration);
}

Tweener DORotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode) {
    Transform* p = &t;
    std::function<Vector3(Vector3, Vector3)> adjust;
    // Only Fast takes the short way. Otherwise the angles are used as given, so 0 to 360 is a
    // whole turn, where ShortestEnd would make it no turn at all.
    if (mode == RotateMode::Fast) adjust = ShortestEnd;
    return Make<Vector3>(
        p, [p] { return WorldEuler(*p); }, [p](Vector3 v) { SetWorldEuler(*p, v); }, toEuler, duration,
        adjust);
}
Tweener DOLocalRotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode) {
    Transform* p = &t;
    std::function<Vector3(Vector3, Vector3)> adjust;
    if (mode == RotateMode::Fast) adjust = ShortestEnd;
    return Make<Vector3>(
        p, [p] { return p->localEulerAngles; }, [p](Vector3 v) { p->localEulerAngles = v; }, toEuler,
        duration, adjust);
}

Tweener DOFade(Graphic& g, float toAlpha, float duration) {
    Graphic* p = &g;
    return Make<float>(
        p, [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, toAlpha, duration);
}
Tweener DOFade(CanvasGroup& g, float toAlpha, float duration) {
    CanvasGroup* p = &g;
    return Make<float>(
        p, [p] { return p->alpha; }, [p](float v) { p->alpha = v; }, toAlpha, duration);
}
Tweener DOColor(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return Make<Color>(
        p, [p] { return p->color; }, [p](Color v) { p->color = v; }, to, duration);
}
Tweener DOFillAmount(Image& image, float to, float duration) {
    Image* p = &image;
    // The end is clamped here and each step again in the setter, because an ease may overshoot a
    // valid end.
    return Make<float>(
        p, [p] { return p->fillAmount; }, [p](float v) { p->fillAmount = Mathf::Clamp01(v); },
        Mathf::Clamp01(to), duration);
}

// Works out a list of offsets in begin and slides from one to the next in apply. The list opens
// and closes with zero, so the object leaves from its origin and comes back to it.
Tweener DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                        bool fadeOut) {
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    state->SetTarget(t);
    state->ease = Ease::Linear;
    struct Shake {
        Vector3 origin;
        std::vector<Vector3> offsets;
    };
    auto shake = std::make_shared<Shake>();
    Transform* p = &t;
    state->begin = [shake, p, duration, strength, vibrato, randomness, fadeOut](TweenState&) {
        shake->origin = p->localPosition;
        // vibrato counts shakes per second: 10 over 0.5 seconds gives 5, which makes a list of
        // zero, 4 offsets and zero. The minimum of 2 keeps one real offset in the list however
        // short the tween is.
        const int count = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
        RandomSource& random = ShakeRandom();
        float angle = random.Range(0.0f, 360.0f);
        shake->offsets.assign(1, Vector3::zero());
        for (int i = 0; i < count - 1; ++i) {
            const float fade = fadeOut ? 1 - static_cast<float>(i) / count : 1.0f;
            // Each shake roughly reverses the last one, spread by the randomness.
            angle += 180 + random.Range(-randomness, randomness);
            const float a = angle * Mathf::Deg2Rad;
            shake->offsets.push_back({std::cos(a) * strength.x * fade, std::sin(a) * strength.y * fade, 0});
        }
        shake->offsets.push_back(Vector3::zero());
    };
    state->apply = [shake, p](float e) {
        const auto& o = shake->offsets;
        if (o.size() < 2) return;
        const float f = Mathf::Clamp01(e) * static_cast<float>(o.size() - 1);
        // Capped at the last pair, because at e = 1 f equals size - 1 and o[i + 1] would lie past
        // the end. With 6 offsets and e = 0.5, f is 2.5, halfway between o[2] and o[3].
        const std::size_t i = std::min(o.size() - 2, static_cast<std::size_t>(f));
        p->localPosition = shake->origin + Vector3::Lerp(o[i], o[i + 1], f - static_cast<float>(i));
    };
    state->distance = [strength] { return strength.magnitude(); };
    return Tweens::Add(std::move(state));
}

Tweener DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                        bool fadeOut) {
    return DOShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tweener DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type) {
    return Path(t, std::move(waypoints), duration, type, false);
}

int DOKill(const Object& target, bool complete) {
    return Tweens::Kill(target, complete);
}

int DOPlay(const Object& target) {
    return Tweens::Play(target);
}

int DOPause(const Object& target) {
    return Tweens::Pause(target);
}

// No object is tied to the tween here, so unless SetTarget is called on it, whatever the getter
// and setter refer to must outlive it.
Tweener TweenTo(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return Make<float>(nullptr, std::move(getter), std::move(setter), to, duration);
}
Tweener TweenTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                float duration) {
    return Make<Vector2>(nullptr, std::move(getter), std::move(setter), to, duration);
}
Tweener TweenTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                float duration) {
    return Make<Vector3>(nullptr, std::move(getter), std::move(setter), to, duration);
}
Tweener TweenTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    return Make<Color>(nullptr, std::move(getter), std::move(setter), to, duration);
}

Tweener TweenValue(float from, float to, float duration, std::function<void(float)> onValue) {
    // Stands in for a property to read and write: the getter gives begin the from value, and the
    // setter keeps it current. It is shared so that both lambdas see one number, which lives as
    // long as they do.
    auto value = std::make_shared<float>(from);
    return Make<float>(
        nullptr, [value] { return *value; },
        [value, onValue](float v) {
            *value = v;
            if (onValue) onValue(v);
        },
        to, duration);
}

}  // namespace engine
