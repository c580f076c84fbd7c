/*
 * Waits in a coroutine begun at Start, then destroys the whole object, not just this component.
 */
#include "frame/fx/DeleteObject.h"

#include "engine/core/objects/GameObject.h"

namespace game {

void DeleteObject::Start() {
    StartCoroutine(DestroyLater());
}

engine::Routine DeleteObject::DestroyLater() {
    co_await engine::WaitForSeconds{Delay};
    engine::Destroy(gameObject());
}

}  // namespace game
