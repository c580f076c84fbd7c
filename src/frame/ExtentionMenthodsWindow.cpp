/*
 * Gives window objects a shared despawn step and a transform reset; the remaining helpers do
 * nothing with their arguments.
 */
#include "engine/core/GameObject.h"
#include "frame/ExtentionMenthods.h"

namespace game {

bool ExtentionMenthods::OnWindowSpawned(engine::GameObject&) { return false; }

bool ExtentionMenthods::OnWindowDespawned(engine::GameObject& window, bool destroyWhenDone) {
    // Without the flag the window is left as it is; the result is false either way.
    if (destroyWhenDone) engine::Destroy(window);
    return false;
}

void ExtentionMenthods::ResetRectTransform(engine::GameObject& object) {
    object.transform().localPosition = engine::Vector3::zero();
    object.transform().localScale = engine::Vector3::one();
}

void ExtentionMenthods::ResetSizeDelta(engine::GameObject&) {}

void ExtentionMenthods::SetPointerInput(engine::GameObject&, bool) {}

void ExtentionMenthods::UnloadUnusedAssets() {}

void ExtentionMenthods::SendAppToBackground() {}

}  // namespace game
