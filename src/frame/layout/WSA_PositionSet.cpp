/*
 * Refreshes its rect transform pointer whenever it is enabled.
 */
#include "frame/layout/WSA_PositionSet.h"

#include "engine/ui/RectTransform.h"

namespace game {

void WSA_PositionSet::OnEnable() {
    rect = GetComponent<engine::RectTransform>();
}

}  // namespace game
