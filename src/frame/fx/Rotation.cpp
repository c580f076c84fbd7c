/*
 * Adds a fixed angle to the local z rotation, either on a repeating timer that lives between
 * enable and disable, or once per frame regardless of frame time.
 */
#include "frame/fx/Rotation.h"

#include "engine/core/objects/GameObject.h"

namespace game {

void rotaion_Z::Awake() {
    RegisterMethod("UpdateAnim", &rotaion_Z::UpdateAnim);
}

void rotaion_Z::OnEnable() {
    // Zero or a negative speed means no turning; otherwise the first step comes after one full
    // interval.
    if (speed > 0) InvokeRepeating("UpdateAnim", speed, speed);
}

void rotaion_Z::OnDisable() {
    CancelInvoke("UpdateAnim");
}

void rotaion_Z::UpdateAnim() {
    transform().localEulerAngles.z += inRotate;
}

void rotaion_Z_axis::Update() {
    transform().localEulerAngles.z += inRotate;
}

}  // namespace game
