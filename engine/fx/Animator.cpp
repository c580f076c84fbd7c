/*
 * Runs a state machine that advances a clock through the current state and hands its normalised
 * time to a sample function. SetTrigger stores a name, and ConsumeTriggers matches it against the
 * transitions, at once if the animator is active, otherwise in OnEnable or Update. State changes
 * go through Enter, which resets the clock, samples the new state and then announces it.
 */
#include "engine/fx/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(std::string name, float length, Sample sample, std::string next, bool loop) {
    // Copied before the name is moved from on the next line.
    if (entry_.empty()) entry_ = name;
    states_[std::move(name)] = State{std::max(0.0f, length), std::move(sample), std::move(next), loop};
}

// One trigger may have several transitions; those with equal names keep the order they were added,
// and the first that fits wins.
void Animator::AddTransition(std::string trigger, std::string to, std::string from) {
    transitions_.emplace(std::move(trigger), Transition{std::move(to), std::move(from)});
}

void Animator::SetTrigger(std::string_view name) {
    // Pending triggers form a set, so setting one twice before it is used counts once.
    pendingTriggers_.insert(std::string(name));
    if (isActiveAndEnabled()) ConsumeTriggers();
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0 : it->second;
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.length <= 0) return 0;
    return time_ / it->second.length;
}

void Animator::Play(std::string_view state, float normalizedTimeValue) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        Log::Warning("animator on '" + name() + "' has no state '" + std::string(state) + "'");
        return;
    }
    Enter(it->first, normalizedTimeValue * it->second.length);
}

void Animator::Enter(const std::string& state, float time) {
    current_ = state;
    time_ = time;
    // Throws for an unknown name, so callers make sure the state exists.
    const State& s = states_.at(state);
    if (s.sample) s.sample(s.length > 0 ? time_ / s.length : 0);
    onStateEntered.Invoke(current_);
}

void Animator::ConsumeTriggers() {
    // A trigger is used up by the first transition it can take; one that fits no state stays set.
    for (auto trigger = pendingTriggers_.begin(); trigger != pendingTriggers_.end();) {
        bool used = false;
        auto [first, last] = transitions_.equal_range(*trigger);
        for (auto t = first; t != last; ++t) {
            // Tested against the state as it is now: a trigger used earlier in this pass may
            // already have changed it.
            if (!t->second.from.empty() && t->second.from != current_) continue;
            if (!states_.contains(t->second.to)) continue;
            Enter(t->second.to, 0);
            used = true;
            break;
        }
        trigger = used ? pendingTriggers_.erase(trigger) : std::next(trigger);
    }
}

void Animator::OnEnable() {
    if (current_.empty() && !entry_.empty()) Enter(entry_, 0);
    ConsumeTriggers();
}

void Animator::Update() {
    // Catches states added after OnEnable ran.
    if (current_.empty() && !entry_.empty()) Enter(entry_, 0);
    ConsumeTriggers();
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const State& s = it->second;
    if (s.length <= 0) return;
    time_ += (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
    if (time_ < s.length) {
        if (s.sample) s.sample(time_ / s.length);
        return;
    }
    if (s.loop) {
        // Keeps the overshoot: with length 0.5, a time of 0.6 goes on from 0.1.
        time_ = std::fmod(time_, s.length);
        if (s.sample) s.sample(time_ / s.length);
        return;
    }
    // Samples the exact end, which a frame step would usually jump past.
    if (s.sample) s.sample(1);
    if (!s.next.empty() && states_.contains(s.next)) {
        Enter(s.next, 0);
    } else {
        // With no next state, the clock is held at the end.
        time_ = s.length;
    }
}

}  // namespace engine
