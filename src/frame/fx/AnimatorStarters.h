#pragma once
// Components that switch an animator on later: at a fixed delay, at a random one, or on activation.

#include "engine/core/objects/Component.h"

namespace engine {
class Animator;
}

namespace game {

// Enables `component` on every activation: at once for a zero delay, else by a timed call.
class EnableComponent final : public engine::Component {
public:
    engine::Animator* component = nullptr;
    float delay = 0;

    void Awake() override;
    void OnEnable() override;

private:
    void SetEnableComponent();
};

// Enables the object's animator `DelayTime` seconds after it first starts.
class animationTime final : public engine::Component {
public:
    float DelayTime = 0;
    void Start() override;

private:
    engine::Routine EnableLater(float seconds);
};

// Enables the object's animator after a random time between the two bounds.
class animationTimeRandomRange final : public engine::Component {
public:
    float DelayTimeMin = 0;
    float DelayTimeMax = 0;
    void Start() override;

private:
    engine::Routine EnableLater(float seconds);
};

}  // namespace game
