#pragma once
// An on/off switch: a tap flips it; its graphic (the check mark) shows while it is on. Toggles of one group
// are exclusive.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;
    ToggleGroup* group = nullptr;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void Apply(bool on, bool notify);
    bool isOn_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    // Turns the others off when one comes on.
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
};

}  // namespace engine
