/*
 * Switches off every other lit toggle of the group, lifting allowSwitchOff around each call so
 * that Toggle::Apply cannot refuse, then restoring it.
 */
#include "engine/ui/widgets/ToggleGroup.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    for (Toggle* t : FindObjectsOfType<Toggle>(true)) {
        if (t != &toggle && t->group == this && t->isOn()) {
            const bool keep = allowSwitchOff;
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
    }
}

}  // namespace engine
