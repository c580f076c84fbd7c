/*
 * Enforces one-on-per-group by searching the toggles found for members, since the group stores no
 * list.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    for (Toggle* t : FindObjectsOfType<Toggle>(true)) {
        if (t != &toggle && t->group == this && t->isOn()) {
            const bool keep = allowSwitchOff;
            // Switching off is permitted just for this call, then the group's own setting returns.
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
    }
}

}  // namespace engine
