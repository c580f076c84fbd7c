#pragma once
// A running tween and the handle game code holds to it. Shortcuts (TweenShortcuts.h) make them:
//
//   DOScale(content, 1, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([&] { ... });
//
// The start value is read when the tween starts (after its delay), not when it is made. A tween whose
// target object is destroyed stops without calling anything and without touching the target.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

struct TweenState {
    std::string id;
    Handle<Object> target;
    const Object* targetKey = nullptr;  // for kills by target, also after the target is gone
    const Object* ownerKey = nullptr;   // the target's object when the target is a component
    // Sets the target (and its object, for a component).
    void SetTarget(Object& object);
    bool Targets(const Object& object) const { return targetKey == &object || ownerKey == &object; }
    float duration = 0;  // seconds, or units per second when speedBased
    float delay = 0;
    float delayLeft = 0;
    float elapsed = 0;
    float timeScale = 1;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 repeats forever
    LoopType loopType = LoopType::Restart;
    bool speedBased = false;
    bool realTime = false;
    bool from = false;
    bool relative = false;
    bool active = true;
    bool playing = true;
    bool started = false;
    bool nested = false;  // part of a sequence, which moves it; the engine leaves it alone
    int completedLoops = 0;

    // Reads the start value and works out the end (the shortcut fills these in).
    std::function<void(TweenState&)> begin;
    // Applies eased progress.
    std::function<void(float)> apply;
    // Distance from start to end, for speed-based tweens; valid after begin.
    std::function<float()> distance;
    // Path tweens report the waypoint reached at a progress.
    std::function<int(float)> waypointAt;
    int lastWaypoint = -1;

    std::function<void()> onStart, onUpdate, onComplete, onKill, onStepComplete;
    std::function<void(int)> onWaypointChange;
    // Sequences put their parts back to the start when restarted.
    std::function<void()> rewind;
};

class Tweener {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tweener& SetEase(Ease ease);
    Tweener& SetDelay(float seconds);
    Tweener& SetId(std::string id);
    Tweener& SetId(int id) { return SetId(std::to_string(id)); }
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given becomes a speed: units per second (degrees for rotations).
    Tweener& SetSpeedBased(bool speedBased = true);
    // True runs on real time, unaffected by the time scale and by pauses of game time.
    Tweener& SetUpdate(bool isIndependentUpdate);
    Tweener& SetTarget(Object& target);
    // Goes from the given value to the current one instead.
    Tweener& From();
    // The end value is an offset from the start value.
    Tweener& SetRelative(bool relative = true);
    Tweener& OnStart(std::function<void()> callback);
    Tweener& OnUpdate(std::function<void()> callback);
    Tweener& OnComplete(std::function<void()> callback);
    Tweener& OnKill(std::function<void()> callback);
    Tweener& OnStepComplete(std::function<void()> callback);
    Tweener& OnWaypointChange(std::function<void(int)> callback);

    bool IsActive() const { return state_ && state_->active; }
    bool IsPlaying() const { return IsActive() && state_->playing && state_->delayLeft <= 0; }
    float Duration() const { return state_ ? state_->duration : 0; }
    float Elapsed() const { return state_ ? state_->elapsed : 0; }
    // Pausing keeps the time run so far; Play goes on from there.
    void Pause();
    void Play();
    // From the start again (its delay included), with the start values it read the first time.
    void Restart();
    // Jumps to the end, calls completion and ends the tween.
    void Complete();
    // Ends the tween; with complete true it first jumps to the end and calls completion.
    void Kill(bool complete = false);

    const std::shared_ptr<TweenState>& state() const { return state_; }

private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine
