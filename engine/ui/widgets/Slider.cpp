/*
 * Turns a horizontal pointer position into a value between two ends and lays out the fill and
 * handle to match. Presses, drags and code all go through Apply, which limits the value, places
 * the parts and then notifies.
 */
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/InstanceMap.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::RemapReferences(const InstanceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
}

void Slider::Start() {
    Place();
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::ValueAt(Vector2 screen) const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return minValue;
    const Rect area = rect->worldRect();
    const float t = area.width > 0 ? std::clamp((screen.x - area.xMin()) / area.width, 0.0f, 1.0f) : 0.0f;
    // The ends may be reversed: from 10 to 0, a quarter of the way along gives 7.5.
    return minValue + t * (maxValue - minValue);
}

void Slider::Apply(float value, bool notify) {
    // The ends are sorted because std::clamp needs low <= high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float next = std::clamp(value, low, high);
    if (wholeNumbers) next = std::round(next);
    if (next == value_) return;
    value_ = next;
    Place();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::Place() {
    const float span = maxValue - minValue;
    const float t = span != 0 ? std::clamp((value_ - minValue) / span, 0.0f, 1.0f) : 0.0f;
    if (RectTransform* fill = fillRect.get()) {
        // The anchors alone size the fill: value 4 in 0..10 spans 0 to 0.4 of the parent's width.
        // The handle keeps its own size delta.
        fill->SetAnchors({0, 0}, {t, 1});
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchors({t, 0}, {t, 1});
        handle->SetAnchoredPosition({0, 0});
    }
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    held_ = IsInteractable();
    if (held_) SetValue(ValueAt(data.position));
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked again because the slider can be disabled in mid-drag.
    if (held_ && IsInteractable()) SetValue(ValueAt(data.position));
}

void Slider::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
    // A release is reported only if its press was accepted.
    if (!held_) return;
    held_ = false;
    onPointerUp.Invoke();
}

}  // namespace engine
