#pragma once
// Turning decorations: rotaion_Z turns in steps on a timer, rotaion_Z_axis a little every frame.

#include "engine/core/objects/Component.h"

namespace game {

class rotaion_Z final : public engine::Component {
public:
    float inRotate = 0;  // degrees per step
    float speed = 1;     // seconds between steps

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateAnim();
};

class rotaion_Z_axis final : public engine::Component {
public:
    float inRotate = 0;  // degrees per frame
    void Update() override;
};

}  // namespace game
