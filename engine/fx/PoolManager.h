#pragma once
// The pools of the live scene by name ("ParticleSpawn").

#include <string>
#include <string_view>

namespace engine {

class SpawnPool;

class PoolManager {
public:
    // The pool of that name, or null.
    static SpawnPool* Get(std::string_view name);
    static bool Exists(std::string_view name) { return Get(name) != nullptr; }
    // A new pool object at the scene root, kept across scene loads.
    static SpawnPool& Create(std::string name);
};

}  // namespace engine
