#pragma once
// Lists kept outside the scene tree (every canvas, every collider) put in the order a search of the scenes
// would find their components in.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/objects/GameObject.h"

namespace engine {

// Where a component stands in the walk of ForEachObject over the active parts of the scenes (scene, then
// the sibling index of each object from the root down, then its place on its object); empty when that walk
// does not reach it. Lists kept outside the tree are put in the order a search would find them by it.
std::vector<int> SceneOrderKey(const Component& component);
template <class T>
std::vector<T*> InSceneOrder(const std::vector<T*>& components);

template <class T>
std::vector<T*> InSceneOrder(const std::vector<T*>& components) {
    std::vector<std::pair<std::vector<int>, T*>> keyed;
    keyed.reserve(components.size());
    for (T* c : components) {
        if (!c || !c->attached() || c->destroyed()) continue;
        auto key = SceneOrderKey(*c);
        if (!key.empty()) keyed.emplace_back(std::move(key), c);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> ordered;
    ordered.reserve(keyed.size());
    for (auto& [key, c] : keyed) ordered.push_back(c);
    return ordered;
}

}  // namespace engine
