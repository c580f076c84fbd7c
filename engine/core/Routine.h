#pragma once
// Resumable routines: C++20 coroutines that wait game time, real time, frames or conditions.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.2f);
//       co_await engine::NextFrame();
//       co_await OtherRoutine();          // runs the other routine and waits until it ends
//   }
//   StartCoroutine(Blink());
//
// A started routine runs at once up to its first wait. It belongs to its component and ends when the
// component's object is deactivated or destroyed, or when it is stopped.

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;
class RoutineTask;

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// What a suspended routine is waiting for.
struct WaitCondition {
    enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, Task };
    Kind kind = Kind::None;
    float until = 0;
    std::function<bool()> done;
    std::shared_ptr<RoutineTask> task;
};

// Anything with a const IsDone() (scene loads, web requests) can be awaited.
template <class T>
concept PendingOperation = requires(const T& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

// A handle to a running routine, for StopCoroutine and for waiting on it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool IsRunning() const;
    std::shared_ptr<RoutineTask> task() const { return task_.lock(); }
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineTask> task_;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitCondition wait;
        RoutineTask* task = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForEndOfFrame);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        Suspend await_transform(Routine child);
        Suspend await_transform(Coroutine running);
        template <PendingOperation Op>
        Suspend await_transform(std::shared_ptr<Op> op) {
            return await_transform(WaitUntil{[op] { return op->IsDone(); }});
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// One running routine. Owned by the runtime's scheduler.
class RoutineTask {
public:
    RoutineTask(Routine::Handle handle, Component* owner, std::string name);
    ~RoutineTask();

    // Runs the routine up to its next wait. Returns false once it has ended.
    bool Resume();
    // Ends the routine; safe to call from inside it (it then ends at its next wait).
    void Stop();
    // True when its wait is over at this point of the frame.
    bool ReadyToResume(bool endOfFrame) const;

    bool finished() const { return finished_; }
    bool running() const { return running_; }
    Component* owner() const { return owner_; }
    const std::string& name() const { return name_; }
    const WaitCondition& wait() const { return handle_ ? handle_.promise().wait : empty_; }

private:
    void DestroyFrame();

    Routine::Handle handle_;
    Component* owner_;
    std::string name_;
    int suspendedFrame_ = -1;
    bool finished_ = false;
    bool running_ = false;
    bool stopRequested_ = false;
    static inline const WaitCondition empty_{};
};

}  // namespace engine
