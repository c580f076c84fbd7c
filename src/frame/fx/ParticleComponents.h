#pragma once
// Particles of the reward effects: an attractor that pulls live particles towards a target, and the
// keeper of the shared particle pool.

#include <vector>

#include "engine/core/objects/Component.h"

namespace engine {
class ParticleSystem;
class SpawnPool;
class Transform;
}  // namespace engine

namespace game {

class particleAttractorLinear_1 final : public engine::Component {
public:
    engine::Transform* target = nullptr;
    float speed = 5;
    bool AttractRecursive = false;

    void Start() override;
    void Update() override;

private:
    void Collect();
    std::vector<engine::Handle<engine::ParticleSystem>> systems_;
};

class ParticleSpawner final : public engine::Component {
public:
    static inline engine::SpawnPool* ParticlePool = nullptr;
    static inline engine::Transform* PartiplePoolRoot = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
