/*
 * Schedules the destruction or hiding of its object on activation, by registered method name.
 */
#include "frame/fx/AutoDestroy.h"

#include "engine/core/objects/GameObject.h"

namespace game {

void AutoDestroy::Awake() {
    RegisterMethod("DestoryThis", &AutoDestroy::DestoryThis);
    RegisterMethod("DeactivateThis", &AutoDestroy::DeactivateThis);
}

void AutoDestroy::OnEnable() {
    Invoke(doDestroyObject ? "DestoryThis" : "DeactivateThis", delayToDestory);
}

void AutoDestroy::OnDisable() {
    // Both names are cancelled because doDestroyObject may have changed since the call was
    // scheduled.
    CancelInvoke("DestoryThis");
    CancelInvoke("DeactivateThis");
}

void AutoDestroy::DestoryThis() {
    engine::Destroy(gameObject());
}

void AutoDestroy::DeactivateThis() {
    gameObject().SetActive(false);
}

}  // namespace game
