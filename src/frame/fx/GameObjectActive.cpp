/*
 * Compares the stack's top screen name with that of `screen` on enable, and deactivates the object
 * when they differ or no screen is set.
 */
#include "frame/fx/GameObjectActive.h"

#include "engine/core/objects/GameObject.h"
#include "frame/stack/StackManager.h"

namespace game {

void GameObjectActive::OnEnable() {
    const StackManager* stack = StackManager::Instance();
    const std::string top = stack ? stack->PeekScreenName() : std::string();
    if (!screen || top != screen->name()) gameObject().SetActive(false);
}

}  // namespace game
