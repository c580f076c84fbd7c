/*
 * Gives out a scene's root objects as a snapshot of pointers, while the scene keeps owning them.
 */
#include "engine/core/objects/Scene.h"

#include "engine/core/objects/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here, where GameObject is a complete type, because destroying the unique_ptrs in roots_
// requires it.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) roots.push_back(root.get());
    return roots;
}

}  // namespace engine
