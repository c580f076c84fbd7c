#pragma once
// An on/off switch: a tap flips it; its graphic (the check mark) shows while it is on. Toggles of one group
// are exclusive.

#include "engine/ui/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    Handle<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;
    void RemapReferences(const InstanceMap& map) override;

private:
    void Apply(bool on, bool notify);
    bool isOn_ = false;
};

}  // namespace engine
