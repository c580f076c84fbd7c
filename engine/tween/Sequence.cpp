/*
 * Plays a list of tweens and calls as one tween, by turning the sequence's eased progress into a
 * time and moving the parts to it. Create hooks a Timeline into a TweenState through apply and
 * rewind. The adding methods place parts through Timeline::Add, which stretches the duration, and
 * they add nothing once the state has started. Each step then runs through Show, MoveTo and
 * MovePart, which shows a tween by Tweens::Seek.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

struct Sequence::Timeline {
    struct Part {
        std::shared_ptr<TweenState> tween;  // or
        std::function<void()> call;
        float at = 0;
        float length = 0;
        bool completed = false;
    };

    TweenState* state = nullptr;  // the sequence's own state, which owns this timeline
    std::vector<Part> parts;
    float lastStart = 0;  // where Join puts a part
    float cursor = -1;    // the time last shown; below zero before the first step of a loop
    int loop = 0;
    bool moving = false;  // a call may complete the sequence, which shows its end from inside a move

    void Show(float eased) {
        if (moving) return;
        moving = true;
        const float duration = state->duration;
        const float time = std::clamp(eased, 0.0f, 1.0f) * duration;
        if (state->completedLoops != loop) {
            if (cursor >= 0) {
                // Finish the loop that ended before the new one begins.
                const bool wentForwards = !(state->loopType == LoopType::Yoyo && loop % 2 == 1);
                // A long step may skip the last stretch of a loop, so going to its end first fires
                // what was left. Loops count from 0: yoyo loop 1 runs backwards and so ends at 0.
                MoveTo(wentForwards ? duration : 0, true);
                if (state->loopType == LoopType::Restart && state->active) BackToStart();
            }
            loop = state->completedLoops;
        }
        // Parts run game code during the move above, which may end the sequence, so active is
        // checked again.
        if (state->active) MoveTo(time, true);
        moving = false;
    }

    void Rewind() {
        if (moving) return;
        moving = true;
        loop = 0;
        BackToStart();
        moving = false;
    }

    void BackToStart() {
        if (cursor >= 0) MoveTo(0, false);
        // Below zero so that a call at time 0 fires again in the next loop: MoveTo needs from <
        // part.at, which -1 meets and 0 would not.
        cursor = -1;
        for (Part& part : parts) part.completed = false;
    }

    // Later parts win where parts overlap, so parts are visited in the direction time moves.
    void MoveTo(float time, bool fire) {
        const float from = cursor;
        const bool forwards = time >= from;
        const int count = static_cast<int>(parts.size());
        for (int k = 0; k < count; ++k) {
            Part& part = parts[static_cast<std::size_t>(forwards ? k : count - 1 - k)];
            if (part.call) {
                // The range is open at from and closed at time, so a call at 0.5 fires once when
                // the steps go 0.4, 0.5, 0.6.
                if (fire && forwards && from < part.at && part.at <= time) part.call();
            } else {
                MovePart(part, from - part.at, time - part.at, forwards, fire);
            }
            if (!state->active) break;
        }
        cursor = time;
    }

    static void MovePart(Part& part, float before, float now, bool forwards, bool fire) {
        const bool pastNow = now >= part.length;
        // Both times count from the part's own start. A part not yet reached is left alone, so it
        // reads its start value only when time gets to it.
        if (before < 0 && now < 0) return;
        // A part whose target is gone is silent, as a tween of its own would be.
        if (part.tween->targetKey && !part.tween->target) return;
        // A finished part is not shown again; otherwise each later step would write its end value
        // over whatever has moved the target since.
        if (pastNow && before >= part.length && part.completed) return;
        Tweens::Seek(*part.tween, std::clamp(now, 0.0f, part.length));
        if (!pastNow) {
            part.completed = false;
        } else if (forwards && !part.completed) {
            part.completed = true;
            if (fire && part.tween->onComplete) part.tween->onComplete();
        }
    }

    void Add(Part part) {
        lastStart = part.at;
        state->duration = std::max(state->duration, part.at + part.length);
        parts.push_back(std::move(part));
    }
};

Sequence::Sequence(std::shared_ptr<TweenState> state, std::shared_ptr<Timeline> timeline)
    : Tweener(std::move(state)), timeline_(std::move(timeline)) {}

Sequence Sequence::Create() {
    auto state = std::make_shared<TweenState>();
    state->ease = Ease::Linear;
    auto timeline = std::make_shared<Timeline>();
    // A raw pointer, because the state's functions share ownership of the timeline; a shared
    // pointer back would make a cycle that is never freed.
    timeline->state = state.get();
    state->apply = [timeline](float eased) { timeline->Show(eased); };
    state->rewind = [timeline] { timeline->Rewind(); };
    Tweener added = Tweens::Add(state);
    return Sequence(added.state(), std::move(timeline));
}

void Sequence::Place(float at, const Tweener& tween) {
    if (!timeline_ || !state()) return;
    const std::shared_ptr<TweenState>& part = tween.state();
    if (!part || !part->active) return;
    if (state()->started || part->nested || part.get() == state().get()) {
        Log::Warning("Sequence: a part was added after the start or to a second sequence; it is left out");
        return;
    }
    part->nested = true;
    if (part->loops < 0) part->loops = 1;  // a part that never ends would hold the sequence forever
    // Delay 0.1, duration 0.3 and 2 loops give 0.7, the delay counting once. The length is read
    // only here, so set a part's delay, duration and loops before adding it.
    const float length = part->delay + part->duration * static_cast<float>(std::max(1, part->loops));
    timeline_->Add({part, {}, std::max(0.0f, at), length});
}

Sequence& Sequence::Append(const Tweener& tween) {
    if (state()) Place(state()->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Tweener& tween) {
    if (timeline_) Place(timeline_->lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tweener& tween) {
    Place(atPosition, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the duration grows, so a following Append starts after the gap while Join still uses
    // the start of the last part.
    if (state() && !state()->started) state()->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return state() ? InsertCallback(state()->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (timeline_ && state() && !state()->started && callback) {
        // A callback is a part of length 0 and sets lastStart too, so a Join after it starts at
        // the call's time.
        timeline_->Add({nullptr, std::move(callback), std::max(0.0f, atPosition), 0});
    }
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    Tweener::SetEase(ease);
    return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
    Tweener::SetDelay(seconds);
    return *this;
}
Sequence& Sequence::SetId(std::string id) {
    Tweener::SetId(std::move(id));
    return *this;
}
Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tweener::SetLoops(loops, type);
    return *this;
}
Sequence& Sequence::SetUpdate(bool isIndependentUpdate) {
    Tweener::SetUpdate(isIndependentUpdate);
    return *this;
}
Sequence& Sequence::SetTarget(Object& target) {
    Tweener::SetTarget(target);
    return *this;
}
Sequence& Sequence::OnStart(std::function<void()> callback) {
    Tweener::OnStart(std::move(callback));
    return *this;
}
Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tweener::OnUpdate(std::move(callback));
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tweener::OnComplete(std::move(callback));
    return *this;
}
Sequence& Sequence::OnKill(std::function<void()> callback) {
    Tweener::OnKill(std::move(callback));
    return *this;
}
Sequence& Sequence::OnStepComplete(std::function<void()> callback) {
    Tweener::OnStepComplete(std::move(callback));
    return *this;
}

}  // namespace engine
