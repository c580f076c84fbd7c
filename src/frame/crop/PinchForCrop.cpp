/*
 * Turns two-finger pinches and wheel turns into a target zoom and eases the photo's scale toward
 * it. Update drives everything: a gesture first moves the content's pivot to the point under it,
 * then sets _currentZoom, and ZoomAndClamp does the scaling. Because scaling happens about the
 * pivot, that point stays put under the fingers until the edge clamp has to move the photo.
 */
#include "frame/crop/PinchForCrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vector2;

void PinchForCrop::Awake() {
    ScrollRect::Awake();
    mainCamera = engine::Camera::main();
    rectScroll = this;
    // The wheel zooms the photo; it must not also pan it.
    scrollSensitivity = 0;
}

void PinchForCrop::SetContentAnchoredPosition(Vector2 position) {
    // SetPivot writes to the rectangle directly, so its correction still gets through while
    // panning is blocked here.
    if (_isPinching || blockPan) return;
    ScrollRect::SetContentAnchoredPosition(position);
}

float PinchForCrop::ContentScale() const {
    return content ? static_cast<float>(content->localScale.x) : 1.0f;
}

Vector2 PinchForCrop::ToContentLocal(Vector2 screen) const {
    Vector2 local;
    if (content) content->ScreenPointToLocalPoint(screen, local);
    return local;
}

float PinchForCrop::ContentLocalDistance(Vector2 a, Vector2 b) const {
    return Vector2::Distance(ToContentLocal(a), ToContentLocal(b));
}

void PinchForCrop::Update() {
    bool zoomed = false;
    if (engine::Input::touchCount() == 2) {
        if (!_isPinching) {
            _isPinching = true;
            OnPinchStart();
        }
        OnPinch();
        ZoomAndClamp();
        zoomed = true;
    } else {
        // Clearing this at any count but two makes the next two-finger touch take fresh start
        // values.
        _isPinching = false;
        if (engine::Input::touchCount() == 0) blockPan = false;
    }

    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel != 0) {
        // The wheel scales the target by a factor: from zoom 2, a turn of 0.1 at sensitivity 1
        // gives 2.2, and a turn of 1 asks for 4 and is held at 2.5.
        _currentZoom = std::clamp(_currentZoom * (wheel * _mouseWheelSensitivity + 1), _minZoom, _maxZoom);
        _startPinchScreenPosition = engine::Input::mousePosition();
        _startPinchCenterPosition = ToContentLocal(_startPinchScreenPosition);
        MovePivotToPinchCentre();
        ZoomAndClamp();
        zoomed = true;
    }
    // Fingers lifted before the photo reached the zoom they asked for: it goes on easing there.
    if (!zoomed && content && std::fabs(ContentScale() - _currentZoom) > 0.001f) ZoomAndClamp();
}

void PinchForCrop::OnPinchStart() {
    const Vector2 p0 = engine::Input::GetTouchPosition(0);
    const Vector2 p1 = engine::Input::GetTouchPosition(1);
    // Local distances shrink as the content grows; multiplying by the scale makes them comparable
    // across zoom levels.
    _startPinchDist = ContentLocalDistance(p0, p1) * ContentScale();
    _startPinchZoom = _currentZoom;
    _startPinchScreenPosition = (p0 + p1) / 2;
    _startPinchCenterPosition = ToContentLocal(_startPinchScreenPosition);
    MovePivotToPinchCentre();
    blockPan = true;
}

void PinchForCrop::OnPinch() {
    // Two fingers on one spot give no distance to divide by, so the zoom stays unchanged.
    if (_startPinchDist <= 0) return;
    const float distance =
        ContentLocalDistance(engine::Input::GetTouchPosition(0), engine::Input::GetTouchPosition(1));
    // Started at zoom 1 with the fingers 100 apart, a local distance of 125 at scale 1.2 counts as
    // 150, and the target becomes 1.5.
    _currentZoom =
        std::clamp(_startPinchZoom * distance * ContentScale() / _startPinchDist, _minZoom, _maxZoom);
}

void PinchForCrop::MovePivotToPinchCentre() {
    if (!content) return;
    const Vector2 size = content->rect().size();
    if (size.x == 0 || size.y == 0) return;
    const Vector2 old = content->pivot();
    // The centre is measured from the old pivot: at width 400 and pivot 0.5, a point 100 to the
    // right gives (200 + 100) / 400 = 0.75.
    SetPivot(content.get(), {(old.x * size.x + _startPinchCenterPosition.x) / size.x,
                             (old.y * size.y + _startPinchCenterPosition.y) / size.y});
}

void PinchForCrop::SetPivot(engine::RectTransform* rectTransform, Vector2 pivot) {
    if (!rectTransform) return;
    const Vector2 size = rectTransform->rect().size();
    const Vector2 old = rectTransform->pivot();
    const float scale = rectTransform->localScale.x;
    // Going from pivot 0.5 to 0.75 at width 400 and scale 2 gives a shift of -200, and subtracting
    // it moves the anchor 200 right, which cancels the jump.
    const Vector2 shift{size.x * (old.x - pivot.x) * scale, size.y * (old.y - pivot.y) * scale};
    rectTransform->SetPivot(pivot);
    rectTransform->SetAnchoredPosition(rectTransform->anchoredPosition() - shift);
}

void PinchForCrop::ZoomAndClamp() {
    if (!content) return;
    const float scale = ContentScale();
    if (std::fabs(scale - _currentZoom) > 0.001f) {
        // Capped at 1 so that a long frame cannot overshoot: 0.02 s gives a step of 0.2, while 0.5
        // s would give 5.
        const float t = std::min(1.0f, _zoomLerpSpeed * engine::Time::deltaTime);
        const engine::Vector3 target = engine::Vector3::one() * _currentZoom;
        content->localScale = engine::Vector3::Lerp(content->localScale, target, t);
        // The last step lands on the target, so the crop reads the zoom asked for and not one close by.
        if (std::fabs(content->localScale.x - _currentZoom) <= 0.001f) content->localScale = target;
    }
    // Scaling about an off-centre pivot can leave the photo's edge inside the view, so the
    // position is clamped even when the scale did not change.
    const Vector2 position = normalizedPosition();
    SetNormalizedPosition({std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)});
}

}  // namespace game
