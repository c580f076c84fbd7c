/*
 * Keeps an on/off state and shows its graphic to match; taps and both setters go through Apply,
 * which may refuse a change and tells the group before listeners run.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/InstanceMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {

void Toggle::RemapReferences(const InstanceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    map.Remap(group);
}

void Toggle::Start() {
    // Apply returns early when the value is unchanged, so the graphic's first state is set here.
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    // In an exclusive group the last one on stays on unless the group allows none.
    if (!on && group && !group->allowSwitchOff) {
        bool otherOn = false;
        for (Toggle* t : FindObjectsOfType<Toggle>(true)) {
            if (t != this && t->group == group && t->isOn_) otherOn = true;
        }
        if (!otherOn) return;
    }
    // Set before the group is told, so toggles being turned off already find this one on.
    isOn_ = on;
    if (graphic) graphic->SetEnabled(on);
    if (on && group) group->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
