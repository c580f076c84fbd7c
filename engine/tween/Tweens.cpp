/*
 * Runs tweens from one shared list. Add stores a tween, the after-update hook calls Step, and Step
 * hands each tween that is not nested to Advance, which waits out the delay, starts it, counts
 * loops, applies eased progress and fires callbacks. Ending a tween only clears its active flag;
 * Step erases ended and nested entries once its loop is over. Callbacks may end or add tweens, so
 * the loops that run them hold their own shared pointers, and active is tested again after
 * callbacks. Tweener handles write to the same state the list holds.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/Time.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace engine {

namespace {

// The key stays set when the handle goes empty, which tells a lost target from a tween that never
// had one.
bool TargetGone(const TweenState& t) {
    return t.targetKey && !t.target;
}

void Start(TweenState& t) {
    t.started = true;
    if (t.begin) t.begin(t);
    // Until now duration holds a speed: 50 units per second over a distance of 200 becomes 4
    // seconds. Clearing the flag keeps the result from being converted again.
    if (t.speedBased) {
        const float speed = t.duration;
        const float length = t.distance ? t.distance() : 0;
        t.duration = speed > 0 ? length / speed : 0;
        t.speedBased = false;
    }
    if (t.onStart) t.onStart();
}

// Progress within the current loop, yoyo loops running backwards.
float LoopProgress(const TweenState& t, float local, int loop) {
    // A zero duration counts as fully played, which also avoids the division.
    float p = t.duration > 0 ? Mathf::Clamp01(local / t.duration) : 1.0f;
    // A quarter of the way through loop 1 of a yoyo gives 0.75.
    if (t.loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    return p;
}

void ApplyProgress(TweenState& t, float p) {
    const float eased = Evaluate(t.ease, p);
    if (t.apply) t.apply(eased);
    if (t.waypointAt && t.active) {
        const int reached = t.waypointAt(eased);
        if (reached != t.lastWaypoint) {
            // Every waypoint passed in one frame is reported, in order.
            const int step = reached > t.lastWaypoint ? 1 : -1;
            // Going from waypoint 0 to 3 reports 1, 2, 3; a yoyo going back from 3 to 1 reports 2,
            // 1. The index is stored before the callback runs, and a callback that ends the tween
            // stops the rest.
            for (int w = t.lastWaypoint + step; t.active; w += step) {
                t.lastWaypoint = w;
                if (t.onWaypointChange) t.onWaypointChange(w);
                if (w == reached) break;
            }
        }
    }
}

}  // namespace

Tweens::Tweens() {
    tweens_.reserve(500);
    hook_ = Runtime::Current().AddFrameHook(FramePhase::AfterUpdate,
                                            [this] { Step(Time::deltaTime, Time::unscaledDeltaTime); });
}

Tweens& Tweens::Get() {
    return RuntimeService<Tweens>::Get();
}

Tweener Tweens::Add(std::shared_ptr<TweenState> state) {
    // The delay itself is kept so that Restart can wait it out again.
    state->delayLeft = state->delay;
    Get().tweens_.push_back(state);
    return Tweener(std::move(state));
}

// Without callComplete the value stays where it is and only onKill runs. With it the tween is
// started if need be, jumps to its end and runs onComplete, then onKill. A tween whose target is
// gone ends with no callbacks.
void Tweens::Finish(TweenState& t, bool callComplete) {
    if (!t.active) return;
    if (TargetGone(t)) {
        t.active = false;
        return;
    }
    if (callComplete) {
        if (!t.started) Start(t);
        if (!t.active) return;
        // The last loop decides the end value: a yoyo of 2 loops ends on loop 1, back at progress
        // 0, while one of 3 ends at 1. An endless tween completes as if on loop 0.
        const int lastLoop = t.loops < 0 ? 0 : std::max(0, t.loops - 1);
        ApplyProgress(t, LoopProgress(t, t.duration, lastLoop));
        // Cleared before the callback, so a Kill or Complete made from inside it returns at once.
        t.active = false;
        if (t.onComplete) t.onComplete();
    }
    t.active = false;
    if (t.onKill) t.onKill();
}

void Tweens::Advance(TweenState& t, float delta) {
    if (!t.active || !t.playing) return;
    if (TargetGone(t)) {
        t.active = false;
        return;
    }
    if (t.delayLeft > 0) {
        t.delayLeft -= delta;
        if (t.delayLeft > 0) return;
        // Time beyond the delay is not lost: with 0.1 left and a step of 0.25, the tween moves
        // 0.15.
        delta = -t.delayLeft;
        t.delayLeft = 0;
    }
    if (!t.started) {
        Start(t);
        if (!t.active || TargetGone(t)) return;
    }
    t.elapsed += delta;
    const bool forever = t.loops < 0;
    const int loops = std::max(1, t.loops);
    // A finite tween with no duration is done on its first step; an endless one never is.
    const bool done = !forever && (t.duration <= 0 || t.elapsed >= t.duration * loops);
    int loop = t.duration > 0 ? static_cast<int>(std::floor(t.elapsed / t.duration)) : 0;
    // With duration 1 and 3 loops, elapsed 3.2 would give loop 3; it is held at loop 2 and played
    // to its full length, so the tween lands exactly on its end.
    if (done) loop = loops - 1;
    // A long frame can pass several loops, and each is reported. The last loop is reported further
    // down, after its end value has been applied.
    while (t.completedLoops < loop && t.active) {
        ++t.completedLoops;
        if (t.onStepComplete) t.onStepComplete();
    }
    if (!t.active) return;
    const float local = done ? t.duration : t.elapsed - loop * t.duration;
    ApplyProgress(t, LoopProgress(t, local, loop));
    if (!t.active) return;
    if (t.onUpdate) t.onUpdate();
    if (done && t.active) {
        if (t.onStepComplete) t.onStepComplete();
        t.active = false;
        if (t.onComplete) t.onComplete();
        if (t.onKill) t.onKill();
    }
}

void Tweens::Step(float scaledDelta, float unscaledDelta) {
    // Callbacks may start or kill tweens; those started now first move next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // The copy keeps the state alive and reachable even if a callback adds a tween and the
        // vector reallocates.
        std::shared_ptr<TweenState> t = tweens_[i];
        if (!t->nested) Advance(*t, (t->realTime ? unscaledDelta : scaledDelta) * t->timeScale);
    }
    // Erasing waits until the loop is over so that its indexes stay valid.
    std::erase_if(tweens_, [](const auto& t) { return !t->active || t->nested; });
}

int Tweens::Kill(std::string_view id, bool complete) {
    int n = 0;
    // Finish runs callbacks that may add to the list, so a copy is walked. Tweens they start are
    // not in it and survive.
    auto list = Get().tweens_;
    for (auto& t : list) {
        if (t->active && !t->nested && t->id == id) {
            Finish(*t, complete);
            ++n;
        }
    }
    return n;
}

int Tweens::Kill(const Object& target, bool complete) {
    int n = 0;
    auto list = Get().tweens_;
    for (auto& t : list) {
        if (t->active && !t->nested && t->Targets(target)) {
            Finish(*t, complete);
            ++n;
        }
    }
    return n;
}

int Tweens::KillAll(bool complete) {
    int n = 0;
    auto list = Get().tweens_;
    for (auto& t : list) {
        if (t->active && !t->nested) {
            Finish(*t, complete);
            ++n;
        }
    }
    return n;
}

namespace {

// Acts on every live tween the filter picks, on a snapshot, since actions may start or kill tweens.
template <class Pick, class Act>
int ForEachPicked(const std::vector<std::shared_ptr<TweenState>>& tweens, Pick pick, Act act) {
    int n = 0;
    const auto list = tweens;
    for (const auto& t : list) {
        if (t->active && !t->nested && pick(*t)) {
            act(*t);
            ++n;
        }
    }
    return n;
}

}  // namespace

int Tweens::Play(std::string_view id) {
    return ForEachPicked(
        Get().tweens_, [id](const TweenState& t) { return t.id == id; },
        [](TweenState& t) { t.playing = true; });
}

int Tweens::Play(const Object& target) {
    return ForEachPicked(
        Get().tweens_, [&target](const TweenState& t) { return t.Targets(target); },
        [](TweenState& t) { t.playing = true; });
}

int Tweens::Pause(std::string_view id) {
    return ForEachPicked(
        Get().tweens_, [id](const TweenState& t) { return t.id == id; },
        [](TweenState& t) { t.playing = false; });
}

int Tweens::Pause(const Object& target) {
    return ForEachPicked(
        Get().tweens_, [&target](const TweenState& t) { return t.Targets(target); },
        [](TweenState& t) { t.playing = false; });
}

int Tweens::Restart(std::string_view id) {
    return ForEachPicked(
        Get().tweens_, [id](const TweenState& t) { return t.id == id; }, [](TweenState& t) { Restart(t); });
}

// An ended tween cannot be restarted. The started flag is left alone here, while the delay and
// loops count afresh.
void Tweens::Restart(TweenState& t) {
    if (!t.active || TargetGone(t)) return;
    t.playing = true;
    t.elapsed = 0;
    t.completedLoops = 0;
    t.delayLeft = t.delay;
    t.lastWaypoint = -1;
    // A rewind function takes the place of applying progress 0; a tween that has neither it nor a
    // start has nothing to put back.
    if (t.rewind) {
        t.rewind();
    } else if (t.started) {
        ApplyProgress(t, LoopProgress(t, 0, 0));
    }
}

// Only shows a moment: elapsed time and completed loops are untouched, and no step, complete or
// kill callback is called here. With a delay of 0.5, time 0.3 is still before the start and does
// nothing; once started, earlier times clamp to the start value.
void Tweens::Seek(TweenState& t, float time) {
    if (!t.active || TargetGone(t)) return;
    time -= t.delay;
    if (!t.started) {
        if (time < 0) return;
        Start(t);
        if (!t.active || TargetGone(t)) return;
    }
    const int loops = std::max(1, t.loops);
    const float full = t.duration * static_cast<float>(loops);
    time = std::clamp(time, 0.0f, full);
    int loop = t.duration > 0 ? static_cast<int>(std::floor(time / t.duration)) : loops - 1;
    // With duration 1 and 2 loops, time 2 would give loop 2; it is held at loop 1, shown at its
    // full length.
    loop = std::min(loop, loops - 1);
    const float local = time >= full ? t.duration : time - static_cast<float>(loop) * t.duration;
    ApplyProgress(t, LoopProgress(t, local, loop));
    if (t.active && t.onUpdate) t.onUpdate();
}

int Tweens::Complete(std::string_view id) {
    return Kill(id, true);
}

bool Tweens::IsTweening(std::string_view id) {
    for (auto& t : Get().tweens_) {
        // A tween whose target is gone stays active until a step reaches it, so it is ruled out
        // here. Paused and delayed tweens count.
        if (t->active && !t->nested && t->id == id && !TargetGone(*t)) return true;
    }
    return false;
}

bool Tweens::IsTweening(const Object& target) {
    for (auto& t : Get().tweens_) {
        if (t->active && !t->nested && t->Targets(target) && !TargetGone(*t)) return true;
    }
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : Get().tweens_) n += t->active && !t->nested && !TargetGone(*t) ? 1 : 0;
    return n;
}

void Tweens::SetTweensCapacity(int tweens, int /*sequences*/) {
    // Reserving never shrinks the list, so a smaller number changes nothing.
    Get().tweens_.reserve(static_cast<std::size_t>(std::max(0, tweens)));
}

void TweenState::SetTarget(Object& object) {
    target = Handle<Object>(&object);
    targetKey = &object;
    const auto* component = dynamic_cast<const Component*>(&object);
    // The owner lets a call naming the game object find tweens on its components; it is null when
    // the target is not a component.
    ownerKey = component ? &component->gameObject() : nullptr;
}

// Handle.

Tweener& Tweener::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    // Once started the delay is over, so changes are ignored. A call during the wait begins the
    // wait anew.
    if (state_ && !state_->started) {
        state_->delay = std::max(0.0f, seconds);
        state_->delayLeft = state_->delay;
    }
    return *this;
}

Tweener& Tweener::SetId(std::string id) {
    if (state_) state_->id = std::move(id);
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (state_) {
        // Zero means one play; a negative count is kept and loops forever.
        state_->loops = loops == 0 ? 1 : loops;
        state_->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetSpeedBased(bool speedBased) {
    // Start has already turned speed into a duration, so a later change would come too late.
    if (state_ && !state_->started) state_->speedBased = speedBased;
    return *this;
}

Tweener& Tweener::SetUpdate(bool isIndependentUpdate) {
    if (state_) state_->realTime = isIndependentUpdate;
    return *this;
}

Tweener& Tweener::SetTarget(Object& target) {
    if (state_) state_->SetTarget(target);
    return *this;
}

Tweener& Tweener::From() {
    if (state_ && !state_->started) state_->from = true;
    return *this;
}

Tweener& Tweener::SetRelative(bool relative) {
    if (state_ && !state_->started) state_->relative = relative;
    return *this;
}

Tweener& Tweener::OnStart(std::function<void()> callback) {
    // One callback is held per event, so a new one replaces the last.
    if (state_) state_->onStart = std::move(callback);
    return *this;
}
Tweener& Tweener::OnUpdate(std::function<void()> callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}
Tweener& Tweener::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}
Tweener& Tweener::OnKill(std::function<void()> callback) {
    if (state_) state_->onKill = std::move(callback);
    return *this;
}
Tweener& Tweener::OnStepComplete(std::function<void()> callback) {
    if (state_) state_->onStepComplete = std::move(callback);
    return *this;
}
Tweener& Tweener::OnWaypointChange(std::function<void(int)> callback) {
    if (state_) state_->onWaypointChange = std::move(callback);
    return *this;
}

void Tweener::Pause() {
    if (state_) state_->playing = false;
}
void Tweener::Play() {
    if (state_) state_->playing = true;
}
void Tweener::Restart() {
    if (state_) Tweens::Restart(*state_);
}
void Tweener::Complete() {
    // Acts on this state directly, even if it is nested, unlike the calls by id or target.
    if (state_) Tweens::Finish(*state_, true);
}
void Tweener::Kill(bool complete) {
    if (state_) Tweens::Finish(*state_, complete);
}

}  // namespace engine
