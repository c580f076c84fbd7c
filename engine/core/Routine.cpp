/*
 * Turns each co_await in a routine into a WaitCondition kept in its promise, and drives the
 * coroutine from outside through RoutineTask. An await_transform overload records the wait and
 * suspends; the scheduler then asks ReadyToResume and calls Resume, which clears the condition and
 * runs on to the next wait. A routine ends through Stop or inside Resume, and its frame is
 * destroyed only once it is no longer running.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/objects/Component.h"

namespace engine {

bool Coroutine::IsRunning() const {
    auto task = task_.lock();
    return task && !task->finished();
}

Routine::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is absolute: 0.2 seconds awaited at time 2.0 gives 2.2. Game time follows the
    // time scale, so a scale of zero holds this wait.
    wait = WaitCondition{WaitCondition::Kind::GameTime, Time::time + w.seconds, {}, {}};
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitCondition{WaitCondition::Kind::RealTime, Time::realtimeSinceStartup + w.seconds, {}, {}};
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(NextFrame) {
    wait = WaitCondition{WaitCondition::Kind::NextFrame, 0, {}, {}};
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitCondition{WaitCondition::Kind::EndOfFrame, 0, {}, {}};
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitCondition{WaitCondition::Kind::Until, 0, std::move(w.condition), {}};
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitWhile w) {
    auto condition = std::move(w.condition);
    wait = WaitCondition{WaitCondition::Kind::Until, 0, [condition] { return !condition(); }, {}};
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(Routine child) {
    Component* owner = task ? task->owner() : nullptr;
    // The child gets the parent's owner, so stopping that owner's routines ends both. It runs up
    // to its first wait here and may already have finished on return.
    auto started = Runtime::Current().StartRoutine(owner, std::move(child), "");
    return await_transform(Coroutine(started));
}

Routine::Suspend Routine::promise_type::await_transform(Coroutine running) {
    auto child = running.task();
    if (!child || child->finished()) return Suspend{true};
    // Shared ownership keeps the child's finished flag readable after the scheduler has dropped
    // it.
    wait = WaitCondition{WaitCondition::Kind::Task, 0, {}, child};
    return {};
}

RoutineTask::RoutineTask(Routine::Handle handle, Component* owner, std::string name)
    : handle_(handle), owner_(owner), name_(std::move(name)) {
    handle_.promise().task = this;
}

RoutineTask::~RoutineTask() {
    DestroyFrame();
}

void RoutineTask::DestroyFrame() {
    if (handle_) {
        // The wait lives inside the frame, so the child is copied out before destroy. A routine
        // stopped while waiting takes the awaited one down with it.
        auto child = handle_.promise().wait.task;
        handle_.destroy();
        handle_ = {};
        if (child) child->Stop();
    }
}

bool RoutineTask::Resume() {
    if (finished_) return false;
    // While this is set, Stop only leaves a request, because a running frame must not be
    // destroyed.
    running_ = true;
    handle_.promise().wait = WaitCondition{};
    handle_.resume();
    running_ = false;
    suspendedFrame_ = Time::frameCount;
    // A failure is logged and ends this routine alone; a parent waiting on it simply goes on.
    if (auto error = handle_.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine '") + name_ + "' failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("routine '") + name_ + "' failed");
        }
        stopRequested_ = true;
    }
    if (stopRequested_ || handle_.done()) {
        finished_ = true;
        DestroyFrame();
        return false;
    }
    return true;
}

void RoutineTask::Stop() {
    if (finished_) return;
    if (running_) {
        stopRequested_ = true;
        return;
    }
    finished_ = true;
    DestroyFrame();
}

bool RoutineTask::ReadyToResume(bool endOfFrame) const {
    if (finished_ || running_ || !handle_) return false;
    const WaitCondition& w = handle_.promise().wait;
    using Kind = WaitCondition::Kind;
    if (endOfFrame) return w.kind == Kind::EndOfFrame;
    if (w.kind == Kind::EndOfFrame) return false;
    // A parent stands before a child it started in the scheduler's list, so a child ending in one
    // frame's pass frees the parent in the next frame.
    if (w.kind == Kind::Task) return !w.task || w.task->finished();
    // Everything else waits at least until the frame after the one it suspended in.
    if (Time::frameCount <= suspendedFrame_) return false;
    switch (w.kind) {
        case Kind::None:
        case Kind::NextFrame:
            return true;
        case Kind::GameTime:
            return Time::time >= w.until;
        case Kind::RealTime:
            return Time::realtimeSinceStartup >= w.until;
        case Kind::Until:
            return !w.done || w.done();
        default:
            return false;
    }
}

}  // namespace engine
