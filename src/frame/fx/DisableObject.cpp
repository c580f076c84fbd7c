/*
 * Starts a coroutine on each activation that waits, then deactivates the object, ready for reuse.
 */
#include "frame/fx/DisableObject.h"

#include "engine/core/objects/GameObject.h"

namespace game {

void DisableObject::OnEnable() {
    StartCoroutine(DisableLater());
}

engine::Routine DisableObject::DisableLater() {
    co_await engine::WaitForSeconds{delayForDisable};
    gameObject().SetActive(false);
}

}  // namespace game
