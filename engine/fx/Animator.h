#pragma once
// A small animation state machine fired by trigger names ("show", "hide", "fire", "glow"). States are
// code: each has a length, samples a normalised time (usually by setting a few properties), and may
// move on to another state when it ends. Triggers set while the animator is disabled wait for it.
//
//   auto& animator = object.AddComponent<Animator>();
//   animator.AddState("Idle", 0, nullptr);
//   animator.AddState("Fire", 0.3f, [&](float t) { barrel.localScale.y = 1 - 0.2f * std::sin(t * PI); },
//   "Idle"); animator.AddTransition("fire", "Fire"); animator.SetTrigger("fire");

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/objects/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Animator : public Component {
public:
    using Sample = std::function<void(float normalizedTime)>;

    float speed = 1;
    bool useUnscaledTime = false;
    UiEvent<const std::string&> onStateEntered;

    // The first state added is the entry state. A length of 0 holds the state until a trigger moves on;
    // `loop` repeats it; `next` follows when it ends.
    void AddState(std::string name, float length, Sample sample, std::string next = {}, bool loop = false);
    // A trigger that leads to `to` from any state, or only from `from` when given.
    void AddTransition(std::string trigger, std::string to, std::string from = {});

    void SetTrigger(std::string_view name);
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    // Jumps to a state now.
    void Play(std::string_view state, float normalizedTime = 0);

    const std::string& currentState() const { return current_; }
    float normalizedTime() const;

    void OnEnable() override;
    void Update() override;

private:
    struct State {
        float length = 0;
        Sample sample;
        std::string next;
        bool loop = false;
    };
    struct Transition {
        std::string to;
        std::string from;
    };
    void Enter(const std::string& state, float time);
    void ConsumeTriggers();

    std::map<std::string, State, std::less<>> states_;
    std::multimap<std::string, Transition, std::less<>> transitions_;
    std::set<std::string> pendingTriggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::string entry_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
