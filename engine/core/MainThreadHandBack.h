#pragma once
// What worker threads finish, handed to the main thread at the start of a later frame. Work belongs to
// the runtime current when it was taken: its last step runs for that runtime only, and is told so when
// the runtime is gone by then (a test ended), so it can finish without reaching objects that died with it.
//
// Each kind of worker (web requests, background jobs) keeps a hand-back of its own, which hands its
// results over from a frame hook of its own.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Runtime;

class MainThreadHandBack {
public:
    // Runs on the main thread; `forOwner` is false when the runtime the work belonged to is gone.
    using Step = std::function<void(bool forOwner)>;
    using Owner = std::weak_ptr<int>;

    // Main thread: counts new work as pending and gives the owner it belongs to, the live runtime.
    Owner Take();
    // Any thread: work is done; `step` runs on the main thread at the start of a later frame.
    void Finish(Owner owner, Step step);
    // Work taken that will never finish (dropped before it ran) is no longer pending.
    void Forget(int count);
    // Drops every finished step not handed over yet, without running it.
    void DropFinished();
    // Work taken and not yet handed over. Finished work whose runtime is gone will never be handed over
    // by it: its step runs here, told so, and it counts no more.
    int Pending();

private:
    struct Finished {
        Owner owner;
        Step step;
    };
    void Deliver(const std::shared_ptr<int>& token);

    std::mutex mutex_;
    std::vector<Finished> finished_;
    int pending_ = 0;

    // Main thread only.
    Subscription hook_;
    std::weak_ptr<int> hookToken_;
    const Runtime* hookRuntime_ = nullptr;
};

}  // namespace engine
