/*
 * Looks up the object's rect transform afresh on each enabling.
 */
#include "frame/layout/WSA_ChangeScale.h"

#include "engine/ui/RectTransform.h"

namespace game {

void WSA_ChangeScale::OnEnable() {
    rect = GetComponent<engine::RectTransform>();
}

}  // namespace game
