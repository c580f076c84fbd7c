#pragma once
// The tween engine: advances every tween after Update, on game or real time, and finds them by id or
// target to kill or complete them.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

class Tweens {
public:
    Tweens();
    // The engine of the live runtime.
    static Tweens& Get();

    // Hands a made tween to the engine; shortcuts call this.
    static Tweener Add(std::shared_ptr<TweenState> state);

    static int Kill(std::string_view id, bool complete = false);
    // The target is the tweened component, or its object (every tween of any of its components).
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(std::string_view id);
    static bool IsTweening(std::string_view id);
    static bool IsTweening(const Object& target);
    static int ActiveCount();
    // Room set aside up front, so starting many tweens at once does not allocate.
    static void SetTweensCapacity(int tweens, int sequences);

    // One step of every tween by the frame's time (the frame hook calls it).
    void Step(float scaledDelta, float unscaledDelta);

    // Advances one tween; used by Step and by Complete.
    static void Advance(TweenState& tween, float delta);
    static void Finish(TweenState& tween, bool callComplete);

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
    Subscription hook_;
};

}  // namespace engine
