/*
 * Scrolls by changing the content's anchored position, with all bounds measured in the view's
 * local units. Drag and wheel events move the content at once through MoveContent, while
 * LateUpdate does the spring back and the glide. During a drag LateUpdate also samples the speed,
 * which the glide uses once the drag ends. Listeners are told from LateUpdate, at most once a
 * frame, whatever moved the content.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/InstanceMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::RemapReferences(const InstanceMap& map) {
    map.Remap(content);
    map.Remap(viewport);
    // The copy starts at rest: the pointer that drags or flung the original is not its own.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::Awake() {
    EnsureRectTransform(gameObject());
}

RectTransform& ScrollRect::View() const {
    return viewport ? *viewport : EnsureRectTransform(gameObject());
}

// Turns pointer pixels into view units: a scale of 2 gives 0.5 units per pixel. A zero scale gives
// 1 to avoid dividing by zero.
float ScrollRect::UnitsPerPixel() const {
    const float s = std::fabs(View().lossyScale().x);
    return s > 0 ? 1 / s : 1;
}

Rect ScrollRect::ViewBounds() const {
    return View().rect();
}

Rect ScrollRect::ContentBounds() const {
    if (!content) return {};
    const auto corners = content->GetWorldCorners();
    const RectTransform& view = View();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Taking the extremes of all corners gives an upright box even when the content is rotated
    // relative to the view.
    for (const Vector2& c : corners) {
        const Vector2 p = view.InverseTransformPoint(c).xy();
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The extra move lets a caller test a position before going there. With a view of 0..100 and
// content at -250..50, the content is larger but leaves 50..100 bare, so the answer is +50.
Vector2 ScrollRect::OutOfBounds(Vector2 extra) const {
    const Rect view = ViewBounds();
    Rect c = ContentBounds();
    c.x += extra.x;
    c.y += extra.y;
    auto axis = [](float cMin, float cMax, float vMin, float vMax) {
        // Content larger than the view must cover it; smaller content must stay inside it.
        if (cMax - cMin >= vMax - vMin) {
            if (cMin > vMin) return vMin - cMin;
            if (cMax < vMax) return vMax - cMax;
        } else {
            if (cMin < vMin) return vMin - cMin;
            if (cMax > vMax) return vMax - cMax;
        }
        return 0.0f;
    };
    return {horizontal ? axis(c.xMin(), c.xMax(), view.xMin(), view.xMax()) : 0.0f,
            vertical ? axis(c.yMin(), c.yMax(), view.yMin(), view.yMax()) : 0.0f};
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    SetContentAnchoredPosition(content->anchoredPosition() + delta);
    // Clamped content is moved first and then corrected by the measured excess, so an override of
    // SetContentAnchoredPosition sees two calls.
    if (movementType == MovementType::Clamped) {
        const Vector2 back = OutOfBounds();
        SetContentAnchoredPosition(content->anchoredPosition() + back);
    }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (content) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        const float room = cSize - vSize;
        // Content that fits has no scroll range to divide by, so the result is just one end or the
        // other.
        if (room <= 0) return cMin > vMin ? 1.0f : 0.0f;
        // With a view of 0..100 and content at -50..250, the room is 200 and the result is 50 /
        // 200 = 0.25.
        return Mathf::Clamp01((vMin - cMin) / room);
    };
    return {axis(c.xMin(), c.width, view.xMin(), view.width),
            axis(c.yMin(), c.height, view.yMin(), view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content) return;
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    // The inverse of normalizedPosition: 0.25 with 200 units of room puts the content's left edge
    // 50 units left of the view's.
    const float wantX = view.xMin() - Mathf::Clamp01(position.x) * std::max(0.0f, c.width - view.width);
    const float wantY = view.yMin() - Mathf::Clamp01(position.y) * std::max(0.0f, c.height - view.height);
    Vector2 delta{horizontal ? wantX - c.xMin() : 0.0f, vertical ? wantY - c.yMin() : 0.0f};
    // Set directly, not through SetContentAnchoredPosition, so a derived view can't drop this
    // move.
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    velocity_ = {};
}

// A press stops a running glide even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    pointerStart_ = data.position;
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    // Measured from where the drag began, not from the last event, so damping or a dropped move
    // doesn't build up an error.
    Vector2 wanted = contentStart_ + (data.position - pointerStart_) * UnitsPerPixel();
    Vector2 delta = wanted - content->anchoredPosition();
    if (movementType == MovementType::Elastic) {
        // Past the ends the content follows the finger less and less.
        const Vector2 out = OutOfBounds(delta);
        const Rect view = ViewBounds();
        // Damps the overshoot so that it nears the view size but never reaches it: 100 units past
        // the end of a 200-unit view become about 43.
        auto rubber = [](float overshoot, float size) {
            if (size <= 0) return 0.0f;
            return (1 - 1 / (std::fabs(overshoot) * 0.55f / size + 1)) * size *
                   (overshoot < 0 ? -1.0f : 1.0f);
        };
        // Adding out brings the content exactly to the edge; subtracting the damped amount, which
        // has the same sign, lets it go that far past.
        if (out.x != 0) delta.x = delta.x + out.x - rubber(out.x, view.width);
        if (out.y != 0) delta.y = delta.y + out.y - rubber(out.y, view.height);
    }
    MoveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, as LateUpdate glides on from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    Vector2 delta = data.scrollDelta * scrollSensitivity;
    // A plain wheel reports only y, so a view that scrolls only sideways takes that as x.
    if (!vertical && horizontal && delta.x == 0) delta.x = delta.y;
    // Wheel up shows what is above: the content moves down.
    MoveContent({delta.x, -delta.y});
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime;
    const Vector2 position = content->anchoredPosition();
    if (!dragging_ && dt > 0) {
        const Vector2 out = OutOfBounds();
        Vector2 move{};
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& m = axis == 0 ? move.x : move.y;
            const float o = axis == 0 ? out.x : out.y;
            // The spring takes a share of the remaining distance each frame: with elasticity 0.1
            // and a 1/60 s frame, 1 - exp(-0.5), about 39%. It replaces any glide on that axis.
            if (movementType == MovementType::Elastic && o != 0) {
                // Spring back within about `elasticity` seconds.
                m = o * (1 - std::exp(-dt / std::max(0.01f, elasticity) * 3));
                v = 0;
            } else if (inertia) {
                // Raising to the power dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second.
                v *= std::pow(decelerationRate, dt);
                // Decay alone never reaches zero, so a crawl below one unit per second is cut off.
                if (std::fabs(v) < 1) v = 0;
                m = v * dt;
            } else {
                v = 0;
            }
        }
        if (move.x != 0 || move.y != 0) MoveContent(move);
    } else if (dragging_ && inertia && dt > 0) {
        const Vector2 frameVelocity = (position - lastContentPosition_) / dt;
        // Blends in about a sixth of the newest speed per frame at 60 fps, which smooths jitter
        // and lets the speed die away if the finger rests before letting go.
        velocity_ = Vector2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
    }
    // Recorded on frames without a drag too, so the first sample of a new drag doesn't include
    // earlier movement.
    lastContentPosition_ = content->anchoredPosition();
    const Vector2 normalized = normalizedPosition();
    if (normalized != lastNormalized_) {
        // The starting value of -1 lies outside 0..1, so the first frame only records the position
        // and raises no event.
        if (lastNormalized_.x >= 0) onValueChanged.Invoke(normalized);
        lastNormalized_ = normalized;
    }
}

}  // namespace engine
