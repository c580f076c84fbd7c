/*
 * Keeps an entry for each object a pool made, marked spawned or idle, and finds or creates pools
 * by name. Spawn reuses the first idle entry of a template before making a new object, and Despawn
 * hands the object back at once or through a coroutine. Entries hold handles because an object may
 * be destroyed while still listed; Spawn sweeps such entries out.
 */
#include "engine/fx/SpawnPool.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/InstanceMap.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/PoolManager.h"

namespace engine {

void SpawnPool::Awake() {
    if (poolName.empty()) poolName = gameObject().name();
}

void SpawnPool::RemapReferences(const InstanceMap& map) {
    std::vector<Entry> kept;
    for (const Entry& e : entries_) {
        if (!e.object) continue;
        // An object that wasn't copied along, such as one spawned under a parent outside the copy,
        // isn't in the map and drops out.
        if (auto* copy = dynamic_cast<GameObject*>(map.Find(e.object.get()))) {
            kept.push_back({Handle<GameObject>(copy), e.templateName, e.spawned});
        }
    }
    entries_ = std::move(kept);
}

void SpawnPool::OnDestroy() {
    entries_.clear();
}

GameObject* SpawnPool::Spawn(std::string_view templateName, GameObject* parent) {
    // The loop below dereferences idle entries without a check, so dead ones have to go first.
    std::erase_if(entries_, [](const Entry& e) { return !e.object; });
    GameObject* target = parent ? parent : &gameObject();
    for (Entry& e : entries_) {
        if (e.spawned || e.templateName != templateName) continue;
        GameObject& object = *e.object;
        e.spawned = true;
        // Moved before it is activated, so it becomes active under its new parent.
        object.SetParent(target, false);
        object.SetActive(true);
        return &object;
    }
    GameObject* made = Templates::Instantiate(templateName, target);
    if (!made) {
        Log::Warning("pool '" + poolName + "' has no template '" + std::string(templateName) + "'");
        return nullptr;
    }
    made->SetActive(true);
    entries_.push_back({Handle<GameObject>(made), std::string(templateName), true});
    return made;
}

void SpawnPool::DespawnNow(GameObject& object) {
    for (Entry& e : entries_) {
        // An object already idle is passed over, so a delayed despawn that comes after an
        // immediate one does nothing.
        if (e.object.get() != &object || !e.spawned) continue;
        e.spawned = false;
        object.SetActive(false);
        object.SetParent(&gameObject(), false);
        return;
    }
}

Coroutine SpawnPool::DespawnLater(Handle<GameObject> object, float delay) {
    // Values go in as parameters because those are copied into the coroutine's frame; captures
    // would die with the lambda when this method returns.
    auto routine = [](SpawnPool* pool, Handle<GameObject> target, float wait) -> Routine {
        co_await WaitForSeconds{wait};
        // The object may have been destroyed during the wait.
        if (target) pool->DespawnNow(*target);
    };
    return StartCoroutine(routine(this, object, delay));
}

bool SpawnPool::Despawn(GameObject& object, float delay) {
    if (!IsSpawned(object)) return false;
    // An inactive pool ignores the delay and takes the object back at once. With a delay, the
    // object stays active and counts as spawned until the wait is over.
    if (delay > 0 && gameObject().activeInHierarchy()) {
        DespawnLater(Handle<GameObject>(&object), delay);
    } else {
        DespawnNow(object);
    }
    return true;
}

bool SpawnPool::IsSpawned(const GameObject& object) const {
    for (const Entry& e : entries_) {
        if (e.object.get() == &object) return e.spawned;
    }
    return false;
}

void SpawnPool::Preload(std::string_view templateName, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* made = Templates::Instantiate(templateName, &gameObject());
        // An unknown template ends the preload without the warning that Spawn logs.
        if (!made) return;
        made->SetActive(false);
        entries_.push_back({Handle<GameObject>(made), std::string(templateName), false});
    }
}

int SpawnPool::IdleCount(std::string_view templateName) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.object && !e.spawned && e.templateName == templateName ? 1 : 0;
    return n;
}

SpawnPool* PoolManager::Get(std::string_view name) {
    for (SpawnPool* pool : FindObjectsOfType<SpawnPool>(true)) {
        if (pool->poolName == name) return pool;
    }
    return nullptr;
}

SpawnPool& PoolManager::Create(std::string name) {
    // The name is used here first and moved from only afterwards.
    GameObject& object = GameObject::Create(name);
    auto& pool = object.AddComponent<SpawnPool>();
    pool.poolName = std::move(name);
    DontDestroyOnLoad(object);
    return pool;
}

}  // namespace engine
