/*
 * Runs the shine as a chain of coroutines, where one run flashes a random cell and then starts the
 * next.
 */
#include "board/effects/IceRootScript.h"

#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"

namespace game {

void IceRootScript::OnEnable() {
    // Ends a chain that may still be running, so two don't flash side by side.
    StopCoroutine("iceShineRecursion");
    StartCoroutine("iceShineRecursion", iceShineRecursion(5));
}

engine::Routine IceRootScript::iceShineRecursion(float delay) {
    if (delay == 0) co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Range(0, 5))};
    engine::GameObject& root = gameObject();
    if (root.childCount() == 0) {
        root.SetActive(false);
        co_return;
    }
    engine::GameObject* cell = root.GetChild(engine::Random::Range(0, root.childCount()));
    if (engine::GameObject* shine = cell ? cell->FindChild("shine") : nullptr) {
        // Switching off first restarts a shine still active from an earlier flash.
        shine->SetActive(false);
        shine->SetActive(true);
    }
    StartCoroutine("iceShineRecursion", iceShineRecursion(0));
}

}  // namespace game
