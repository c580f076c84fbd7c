/*
 * Deactivates its object on enable when isOtherPlatformDisable is set, and otherwise leaves it
 * alone.
 */
#include "frame/fx/SmallComponents.h"

#include "engine/core/objects/GameObject.h"

namespace game {

void WSA_DisableInWindowStore::OnEnable() {
    if (isOtherPlatformDisable) gameObject().SetActive(false);
}

}  // namespace game
