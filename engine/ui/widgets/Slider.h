#pragma once
// A horizontal slider: a press or a drag along its rectangle sets the value between minValue and
// maxValue (whole numbers when asked), the fill stretches to it and the handle follows. onValueChanged
// runs for every change; onPointerUp runs when the finger that pressed it lifts, wherever it is, so a
// caller can act on the value the player let go at.

#include "engine/ui/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Stretched from the left edge to the value; moved to the value. Either may be unset.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;
    UiEvent<> onPointerUp;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value a point of the screen stands for, along the slider's rectangle.
    float ValueAt(Vector2 screen) const;

    void Start() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void RemapReferences(const InstanceMap& map) override;

private:
    void Apply(float value, bool notify);
    void Place();
    float value_ = 0;
    bool held_ = false;
};

}  // namespace engine
