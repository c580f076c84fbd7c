#pragma once
// A named pool of reusable objects made from screen templates: Spawn takes an idle copy (or makes one),
// Despawn hides it under the pool for the next Spawn. Found by name through PoolManager.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {

class GameObject;

class SpawnPool : public Component {
public:
    std::string poolName;

    void Awake() override;
    void OnDestroy() override;
    // A copied pool keeps only the objects copied with it; the rest stay the original's.
    void RemapReferences(const InstanceMap& map) override;

    // An active copy of the template under `parent` (the pool itself when null); null when there is no
    // template of that name.
    GameObject* Spawn(std::string_view templateName, GameObject* parent = nullptr);
    // Back into the pool (after `delay` game seconds). Objects the pool did not make are left alone.
    bool Despawn(GameObject& object, float delay = 0);
    bool IsSpawned(const GameObject& object) const;
    // Makes idle copies ahead of time.
    void Preload(std::string_view templateName, int count);
    int IdleCount(std::string_view templateName) const;

private:
    void DespawnNow(GameObject& object);
    Coroutine DespawnLater(Handle<GameObject> object, float delay);

    struct Entry {
        Handle<GameObject> object;
        std::string templateName;
        bool spawned;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
