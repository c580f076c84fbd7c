/*
 * Queues steps finished on any thread and runs them on the main thread from a frame hook. Take
 * counts the work and ties it to the current runtime by a weak token, Finish queues its step, and
 * Deliver or Pending removes the step and lowers the count. One mutex guards queue and count, and
 * steps run outside it so that they can take or finish more work.
 */
#include "engine/core/MainThreadHandBack.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

MainThreadHandBack::Owner MainThreadHandBack::Take() {
    Runtime& current = Runtime::Current();
    // The address alone is not enough: a new runtime may be built where a dead one stood, and then
    // only the expired token shows that a new hook is needed.
    if (hookRuntime_ != &current || hookToken_.expired()) {
        auto token = std::make_shared<int>(0);
        hookToken_ = token;
        hookRuntime_ = &current;
        // The hook holds the token; when the runtime goes, its hooks go and the token expires.
        hook_ = current.AddFrameHook(FramePhase::BeforeUpdate, [this, token] { Deliver(token); });
    }
    std::lock_guard lock(mutex_);
    ++pending_;
    return hookToken_;
}

void MainThreadHandBack::Finish(Owner owner, Step step) {
    std::lock_guard lock(mutex_);
    finished_.push_back({std::move(owner), std::move(step)});
}

void MainThreadHandBack::Forget(int count) {
    std::lock_guard lock(mutex_);
    pending_ -= count;
}

void MainThreadHandBack::DropFinished() {
    // Declared outside the lock so the dropped closures are destroyed after it is released; their
    // captures may run code of their own.
    std::vector<Finished> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(finished_);
        // Work still with a worker stays counted: 5 pending with 3 finished leaves 2.
        pending_ -= static_cast<int>(dropped.size());
    }
}

int MainThreadHandBack::Pending() {
    std::vector<Finished> orphans;
    int pending;
    {
        std::lock_guard lock(mutex_);
        // Steps with a live owner move to the front and orphans to the tail, both keeping the
        // order in which they finished.
        auto split = std::stable_partition(finished_.begin(), finished_.end(),
                                           [](const Finished& done) { return !done.owner.expired(); });
        orphans.assign(std::make_move_iterator(split), std::make_move_iterator(finished_.end()));
        finished_.erase(split, finished_.end());
        pending_ -= static_cast<int>(orphans.size());
        // Copied before the orphans run, so work they take is not in the returned number.
        pending = pending_;
    }
    for (const Finished& orphan : orphans) {
        if (orphan.step) orphan.step(false);
    }
    return pending;
}

void MainThreadHandBack::Deliver(const std::shared_ptr<int>& token) {
    std::vector<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        auto split = std::stable_partition(finished_.begin(), finished_.end(), [&](const Finished& done) {
            const auto owner = done.owner.lock();
            return owner && owner != token;  // another live runtime's: leave it
        });
        ready.assign(std::make_move_iterator(split), std::make_move_iterator(finished_.end()));
        finished_.erase(split, finished_.end());
        pending_ -= static_cast<int>(ready.size());
    }
    for (const Finished& done : ready) {
        // A runtime that is gone takes its callbacks with it; the objects they reach are gone too.
        if (done.step) done.step(done.owner.lock() == token);
    }
}

}  // namespace engine
