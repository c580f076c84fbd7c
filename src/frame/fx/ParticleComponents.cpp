/*
 * Moves live particles a fraction of the way to a target each frame, and publishes one particle
 * pool and its root through statics. The attractor gathers its systems in Start and works from
 * that list in Update.
 */
#include "frame/fx/ParticleComponents.h"

#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PoolManager.h"

namespace game {

void particleAttractorLinear_1::Start() {
    Collect();
}

void particleAttractorLinear_1::Collect() {
    systems_.clear();
    if (AttractRecursive) {
        for (auto* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>())
            systems_.emplace_back(system);
    } else if (auto* own = GetComponent<engine::ParticleSystem>()) {
        systems_.emplace_back(own);
    }
}

void particleAttractorLinear_1::Update() {
    if (!target) return;
    // Recursive mode looks again while the list is empty, so child systems added after Start are
    // found; once it holds one, it is not rebuilt.
    if (AttractRecursive && systems_.empty()) Collect();
    const engine::Vector2 goal = target->position().xy();
    // Share of the remaining distance covered this frame: speed 5 at 0.02 s gives 0.1, so a
    // particle 100 away moves 10, then 9.
    const float t = speed * engine::Time::deltaTime;
    for (auto& system : systems_) {
        if (!system) continue;
        for (engine::Particle& particle : system->particles()) {
            particle.position = particle.position + (goal - particle.position) * t;
        }
    }
}

void ParticleSpawner::Awake() {
    PartiplePoolRoot = &transform();
}

void ParticleSpawner::Start() {
    ParticlePool = engine::PoolManager::Get("ParticleSpawn");
}

void ParticleSpawner::OnDestroy() {
    // Only the spawner that set the root last clears the statics, so destroying an older one
    // leaves its successor's in place.
    if (PartiplePoolRoot == &transform()) {
        PartiplePoolRoot = nullptr;
        ParticlePool = nullptr;
    }
}

}  // namespace game
