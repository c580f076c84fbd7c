#pragma once
// A template canvas that draws above everything, a coin that flies to its target, and the twelve
// pulsing rings of the circle board's glow.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

namespace game {

class SetSortingOrderOfTemplete final : public engine::Component {
public:
    void OnEnable() override;
};

class setCoinAnimTarget final : public engine::Component {
public:
    engine::Transform* target = nullptr;
    engine::Transform* AnimTarget = nullptr;
    std::shared_ptr<engine::AudioClip> coinSound;

    void OnEnable() override;

private:
    engine::Routine PlayCoinSound();
};

class setmultipliertocirclescale final : public engine::Component {
public:
    float multiplier = 1;

    void Start() override;

private:
    engine::Routine Pulse();
    std::vector<engine::Transform*> circles_;
    std::vector<engine::Vector3> scales_;
};

}  // namespace game
