/*
 * Switches animators on after a delay, either through a named timed call or through a coroutine
 * shared by two components.
 */
#include "frame/fx/AnimatorStarters.h"

#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/Animator.h"

namespace game {

void EnableComponent::Awake() {
    // Invoke finds the method by this text, so it must match the string used in OnEnable.
    RegisterMethod("SetEnableComponent", &EnableComponent::SetEnableComponent);
}

void EnableComponent::OnEnable() {
    if (delay == 0) {
        SetEnableComponent();
    } else {
        Invoke("SetEnableComponent", delay);
    }
}

void EnableComponent::SetEnableComponent() {
    if (component) component->SetEnabled(true);
}

namespace {

engine::Routine EnableAnimatorAfter(engine::Component& owner, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The animator is looked up after the wait, so one added meanwhile is found and a missing one
    // is ignored.
    if (auto* animator = owner.GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

}  // namespace

void animationTime::Start() {
    StartCoroutine(EnableLater(DelayTime));
}

engine::Routine animationTime::EnableLater(float seconds) {
    return EnableAnimatorAfter(*this, seconds);
}

void animationTimeRandomRange::Start() {
    // The delay is drawn once per start.
    StartCoroutine(EnableLater(engine::Random::Range(DelayTimeMin, DelayTimeMax)));
}

engine::Routine animationTimeRandomRange::EnableLater(float seconds) {
    return EnableAnimatorAfter(*this, seconds);
}

}  // namespace game
