#pragma once
// The tween engine: advances every tween after Update, on game or real time, and finds them by id or
// target to kill or complete them.

#include <memory>
#include <string>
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
    static int Kill(int id, bool complete = false) { return Kill(std::to_string(id), complete); }
    // The target is the tweened component, or its object (every tween of any of its components).
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(std::string_view id);
    static bool IsTweening(std::string_view id);
    static bool IsTweening(int id) { return IsTweening(std::to_string(id)); }
    static bool IsTweening(const Object& target);
    // Play, pause and restart by id or by target; each returns how many tweens it reached.
    static int Play(std::string_view id);
    static int Play(int id) { return Play(std::to_string(id)); }
    static int Play(const Object& target);
    static int Pause(std::string_view id);
    static int Pause(int id) { return Pause(std::to_string(id)); }
    static int Pause(const Object& target);
    static int Restart(std::string_view id);
    static int Restart(int id) { return Restart(std::to_string(id)); }
    static int ActiveCount();
    // Room set aside up front, so starting many tweens at once does not allocate.
    static void SetTweensCapacity(int tweens, int sequences);

    // One step of every tween by the frame's time (the frame hook calls it).
    void Step(float scaledDelta, float unscaledDelta);

    // Advances one tween; used by Step and by Complete.
    static void Advance(TweenState& tween, float delta);
    static void Finish(TweenState& tween, bool callComplete);
    static void Restart(TweenState& tween);
    // Shows a tween of a sequence at `time` seconds after its place in the sequence (its delay counts):
    // starts it when first reached and applies it; nothing before it is reached.
    static void Seek(TweenState& tween, float time);

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
    Subscription hook_;
};

}  // namespace engine
