/*
 * Steps the clock and runs hooks, component methods, timed calls, routines and destruction from
 * one Frame call. Work that can change a list while it is being walked is handled by moving the
 * list out, copying it, walking it by index, or marking entries and erasing them afterwards.
 * Objects and components that may die in between are mostly held by Handle and tested before use;
 * the update lists hold raw pointers, which Delist has to clear before a component goes. Runtimes
 * form a chain: a new one becomes current and its destructor puts the previous one back.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameChanges.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Scene.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;

std::unique_ptr<Runtime>& DefaultRuntime() {
    static std::unique_ptr<Runtime> runtime;
    return runtime;
}

}  // namespace

Runtime::Runtime() : keptScene_(std::make_unique<Scene>("DontDestroyOnLoad")), previous_(g_current) {
    static unsigned long lastSerial = 0;
    serial_ = ++lastSerial;
    g_current = this;
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = scenes_.front().get();
    Time::Reset();
}

Runtime::~Runtime() {
    // Runs before g_current is put back, so hooks fired by the teardown of the current runtime
    // still find it through Current().
    Shutdown();
    if (g_current == this) g_current = previous_;
}

Runtime& Runtime::Current() {
    // The constructor sets g_current itself, so the pointer is valid below.
    if (!g_current) DefaultRuntime() = std::make_unique<Runtime>();
    return *g_current;
}

bool Runtime::Exists() {
    return g_current != nullptr;
}

void Runtime::Shutdown() {
    for (auto& task : routines_) task->Stop();
    routines_.clear();
    timedCalls_.clear();
    // Reads the last root afresh each round, because destroy hooks may add or remove roots.
    auto destroyAll = [this](Scene& scene) {
        while (!scene.roots_.empty()) DestroyObjectNow(*scene.roots_.back());
    };
    for (auto& scene : scenes_) destroyAll(*scene);
    destroyAll(*keptScene_);
    // Destroy hooks may have started routines or scheduled calls, so both lists are emptied a
    // second time.
    for (auto& task : routines_) task->Stop();
    routines_.clear();
    timedCalls_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroys_.clear();
    starting_.clear();
    CompactLists();
}

Scene& Runtime::activeScene() {
    return *activeScene_;
}

Scene& Runtime::keptScene() {
    return *keptScene_;
}

std::vector<Scene*> Runtime::loadedScenes() {
    std::vector<Scene*> list;
    for (auto& scene : scenes_) list.push_back(scene.get());
    list.push_back(keptScene_.get());
    return list;
}

Scene& Runtime::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    return *scenes_.back();
}

void Runtime::SetActiveScene(Scene& scene) {
    // Kept as a raw pointer; UnloadScene is what moves it away from a scene that is about to be
    // freed.
    activeScene_ = &scene;
}

void Runtime::UnloadScene(Scene& scene) {
    if (&scene == keptScene_.get()) return;
    while (!scene.roots_.empty()) DestroyObjectNow(*scene.roots_.back());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    // Holds the scene until the function returns, so it is freed only after scenes_ and
    // activeScene_ have stopped referring to it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == &scene) {
        // There must be an active scene at all times, so unloading the last one creates an empty
        // replacement.
        if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>("Untitled"));
        activeScene_ = scenes_.front().get();
    }
}

// ---- the frame -------------------------------------------------------------------------------------

void Runtime::Frame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    // Caps the step after a long stall. With a maximum of 0.1 and a time scale of 0.5, a 0.4
    // second frame adds 0.4 to real time, 0.1 to unscaled time and 0.05 to game time.
    const double counted = std::min<double>(unscaledDelta, Time::maximumDeltaTime);
    realTime_ += unscaledDelta;
    unscaledTime_ += counted;
    const double scaled = counted * Time::timeScale;
    time_ += scaled;
    Time::frameCount += 1;
    Time::unscaledDeltaTime = static_cast<float>(counted);
    Time::deltaTime = static_cast<float>(scaled);
    // The totals add up as doubles and are narrowed only for publishing, so float rounding does
    // not build up from frame to frame.
    Time::time = static_cast<float>(time_);
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = static_cast<float>(realTime_);

    DrainPosts();
    RunHooks(FramePhase::BeforeUpdate);

    // Starts come first because RunUpdates skips components that have not started.
    RunStarts();
    RunUpdates(false);
    RunTimedCalls();
    RunRoutines(false);
    RunHooks(FramePhase::AfterUpdate);
    RunUpdates(true);
    RunHooks(FramePhase::AfterLateUpdate);
    RunRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    // Destruction waits until the hooks have run, and compaction follows it to close the gaps it
    // leaves. No list may be compacted while RunUpdates is walking it by index.
    RunDestroyQueue();
    CompactLists();
}

void Runtime::RunStarts() {
    // Components enabled during these Starts wait for the next frame, as they would have before.
    auto starting = std::move(starting_);
    starting_.clear();
    for (const auto& handle : starting) {
        Component* c = handle.get();
        // A component switched off and on again before its Start is queued twice; started_ makes
        // the second entry harmless.
        if (!c || c->started_ || !c->awakened_) continue;
        if (!c->isActiveAndEnabled()) {
            // Still counted as enabled (its object was switched off while being built): keep waiting.
            if (c->enabledCalled_ && !c->destroyed_) starting_.push_back(handle);
            continue;
        }
        // Set before the call, so a component that re-enables itself inside Start is not queued
        // again.
        c->started_ = true;
        c->Start();
    }
}

void Runtime::RunUpdates(bool late) {
    std::vector<Component*>& list = late ? lateUpdates_ : updates_;
    // The list may grow while it runs; components added now are not started yet and wait.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
        // A component may have been destroyed by its own hook; then its place is already empty.
        if (list[i] != c) continue;
        // A component whose flag is set once the hook returns leaves the list, and Enlist checks
        // the same flag before adding it back. The slot must become -1, or a later Delist would
        // clear a place that now belongs to another component.
        if (late ? c->noLateUpdate_ : c->noUpdate_) {
            list[i] = nullptr;
            (late ? c->lateUpdateSlot_ : c->updateSlot_) = -1;
            listsHaveGaps_ = true;
        }
    }
}

void Runtime::Enlist(Component& c) {
    if (!c.started_) starting_.emplace_back(&c);
    // A slot of -1 means not listed, so enlisting twice adds nothing.
    if (!c.noUpdate_ && c.updateSlot_ < 0) {
        c.updateSlot_ = static_cast<int>(updates_.size());
        updates_.push_back(&c);
    }
    if (!c.noLateUpdate_ && c.lateUpdateSlot_ < 0) {
        c.lateUpdateSlot_ = static_cast<int>(lateUpdates_.size());
        lateUpdates_.push_back(&c);
    }
}

// Only blanks the places, since RunUpdates may be in the middle of the list and erasing would
// shift the components after it. An entry in starting_ stays and is checked by RunStarts.
void Runtime::Delist(Component& c) {
    if (c.updateSlot_ >= 0) {
        updates_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
        listsHaveGaps_ = true;
    }
    if (c.lateUpdateSlot_ >= 0) {
        lateUpdates_[static_cast<std::size_t>(c.lateUpdateSlot_)] = nullptr;
        c.lateUpdateSlot_ = -1;
        listsHaveGaps_ = true;
    }
}

int Runtime::updateListSize() const {
    return static_cast<int>(std::count_if(updates_.begin(), updates_.end(), [](Component* c) { return c; }));
}

void Runtime::CompactLists() {
    if (!listsHaveGaps_) return;
    listsHaveGaps_ = false;
    // Closes gaps in place and keeps the order. In A, null, C the last entry moves from index 2 to
    // 1 and its slot follows.
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        std::size_t out = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->*slot = static_cast<int>(out);
            list[out++] = c;
        }
        list.resize(out);
    };
    compact(updates_, &Component::updateSlot_);
    compact(lateUpdates_, &Component::lateUpdateSlot_);
}

void Runtime::Advance(double seconds, double frameStep) {
    if (frameStep <= 0) frameStep = 1.0 / 60.0;
    double left = seconds;
    // The tolerance stops rounding left by the subtractions from causing an extra tiny frame.
    // Advancing 0.05 by 0.02 runs steps of 0.02, 0.02 and 0.01.
    while (left > 1e-9) {
        const double step = std::min(frameStep, left);
        Frame(step);
        left -= step;
    }
}

void Runtime::StepFrames(int frames, double frameStep) {
    for (int i = 0; i < frames; ++i) Frame(frameStep);
}

std::vector<Handle<Component>> Runtime::SnapshotComponents() const {
    std::vector<Handle<Component>> list;
    std::function<void(GameObject&)> visit = [&](GameObject& object) {
        // An inactive object hides its whole subtree. Disabled components on active objects are
        // still collected, so callers test each one.
        if (!object.activeSelf()) return;
        for (const auto& c : object.components()) list.emplace_back(c.get());
        for (GameObject* child : object.children()) visit(*child);
    };
    for (const auto& scene : scenes_) {
        for (GameObject* root : scene->GetRootGameObjects()) visit(*root);
    }
    for (GameObject* root : keptScene_->GetRootGameObjects()) visit(*root);
    return list;
}

void Runtime::RunHooks(FramePhase phase) {
    // The phase value is the index into hooks_, so a new phase also needs a larger array.
    hooks_[static_cast<int>(phase)].Invoke();
}

Subscription Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    return hooks_[static_cast<int>(phase)].Subscribe(std::move(hook));
}

void Runtime::Post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    posts_.push_back(std::move(work));
}

void Runtime::DrainPosts() {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard lock(postMutex_);
        // Taking the whole queue lets the work run without the lock. An item can then call Post
        // without deadlock, and what it posts runs next frame.
        work.swap(posts_);
    }
    for (auto& item : work) item();
}

// ---- routines --------------------------------------------------------------------------------------

std::shared_ptr<RoutineTask> Runtime::StartRoutine(Component* owner, Routine routine, std::string name) {
    if (!routine.valid()) return nullptr;
    auto task = std::make_shared<RoutineTask>(routine.Release(), owner, std::move(name));
    // Listed before its first run, so StopRoutines can find it even from inside that run. One that
    // ends at once stays listed until the next RunRoutines sweep.
    routines_.push_back(task);
    task->Resume();
    return task;
}

void Runtime::StopRoutines(const Component* owner) {
    // Walks a copy, because Stop destroys coroutine frames and the destructors of their locals may
    // start further routines.
    for (auto& task : std::vector(routines_)) {
        if (task->owner() == owner) task->Stop();
    }
}

void Runtime::StopRoutines(const Component* owner, std::string_view name) {
    for (auto& task : std::vector(routines_)) {
        // Awaited children are started with an empty name, so they are not matched by their
        // parent's name; they end when the waiting parent's frame is destroyed.
        if (task->owner() == owner && task->name() == name) task->Stop();
    }
}

void Runtime::StopRoutine(const std::shared_ptr<RoutineTask>& task) {
    if (task) task->Stop();
}

int Runtime::RoutineCount(const Component* owner) const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [owner](const auto& task) {
        return task->owner() == owner && !task->finished();
    }));
}

void Runtime::RunRoutines(bool endOfFrame) {
    // The copy keeps tasks alive during the pass and leaves routines started in it for a later
    // pass.
    const auto snapshot = routines_;
    for (const auto& task : snapshot) {
        if (task->ReadyToResume(endOfFrame)) task->Resume();
    }
    std::erase_if(routines_, [](const auto& task) { return task->finished(); });
}

// ---- timed calls -----------------------------------------------------------------------------------

void Runtime::ScheduleInvoke(Component& owner, std::string_view name, double delay, double rate,
                             bool repeating) {
    // The handle tells whether the owner still lives; the raw pointer serves only for comparison.
    // A negative delay counts as zero, and the recorded frame keeps the call from running in the
    // frame that scheduled it.
    timedCalls_.push_back(TimedCall{Handle<Component>(&owner), &owner, std::string(name),
                                    time_ + std::max(0.0, delay), rate, repeating, Time::frameCount});
}

void Runtime::CancelInvokes(const Component* owner, std::string_view name) {
    for (auto& call : timedCalls_) {
        // Marks instead of erasing, because RunTimedCalls holds indices into this vector. An empty
        // name matches every call of the owner.
        if (call.ownerKey == owner && (name.empty() || call.name == name)) call.cancelled = true;
    }
}

bool Runtime::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& call) {
        return !call.cancelled && call.ownerKey == owner && call.owner && (name.empty() || call.name == name);
    });
}

void Runtime::RunTimedCalls() {
    // Calls may schedule or cancel others, so run over indices of the calls due now.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < timedCalls_.size(); ++i) {
        const TimedCall& call = timedCalls_[i];
        if (!call.cancelled && call.scheduledFrame < Time::frameCount && time_ + 1e-9 >= call.due)
            due.push_back(i);
    }
    for (std::size_t index : due) {
        TimedCall& call = timedCalls_[index];
        // An earlier call in this batch may have cancelled this one.
        if (call.cancelled) continue;
        Component* owner = call.owner.get();
        if (!owner) {
            call.cancelled = true;
            continue;
        }
        if (call.repeating) {
            // Counts from the due time, not from now, so the rhythm does not drift. Due at 1.0
            // with a rate of 0.1, a frame at 1.35 calls once and sets 1.1, and the backlog is
            // worked off one call per frame.
            call.due += call.rate;
        } else {
            call.cancelled = true;
        }
        const std::string name = call.name;  // the vector may grow during the call
        owner->CallMethod(name);
    }
    std::erase_if(timedCalls_, [](const TimedCall& call) { return call.cancelled || !call.owner; });
}

// ---- destruction -----------------------------------------------------------------------------------

void Runtime::RequestDestroy(GameObject& object, double delay) {
    if (delay > 0) {
        // Does not set destroyRequested_, so an immediate request can still overtake the delayed
        // one.
        delayedDestroys_.push_back(DelayedDestroy{Handle<GameObject>(&object), time_ + delay});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void Runtime::RequestDestroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Warning("a Transform cannot be removed from its object; destroy the object instead");
        return;
    }
    componentDestroyQueue_.emplace_back(&component);
}

void Runtime::DestroyObjectNow(GameObject& object) {
    if (object.destroying_) {
        // Already being destroyed further up the call chain; that call removes it.
        return;
    }
    // The hooks may destroy the object by another route, so the handle is tested before the object
    // is touched again.
    Handle<GameObject> handle(&object);
    object.RunDestroyHooks();
    if (!handle) return;
    std::unique_ptr<GameObject> owned = handle->DetachFromOwner();
    owned.reset();
}

void Runtime::RunDestroyQueue() {
    for (auto& entry : delayedDestroys_) {
        if (entry.object && time_ + 1e-9 >= entry.due) {
            // A zero delay puts the object on destroyQueue_, which is emptied below in this same
            // call.
            RequestDestroy(*entry.object, 0);
            entry.object.Reset();
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& entry) { return !entry.object; });

    // Handled in a single round: components queued by the hooks below wait for the next frame.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& handle : components) {
        Component* c = handle.get();
        if (!c || c->destroyed_) continue;
        StopRoutines(c);
        CancelInvokes(c);
        if (c->enabledCalled_) {
            c->MarkDisabled();
            c->OnDisable();
        }
        if (c->awakened_) c->OnDestroy();
        c->destroyed_ = true;
        // The update lists hold raw pointers, so this must happen before the component is erased
        // from its object.
        Delist(*c);
        FrameChanges::Arrangement(*c->gameObject_);
        auto& list = c->gameObject_->components_;
        std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }

    // Destroy hooks may ask for more destruction; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& handle : queue) {
            // An object destroyed along with its parent earlier in the batch leaves an empty
            // handle.
            if (handle) DestroyObjectNow(*handle);
        }
    }
}

// ---- construction ----------------------------------------------------------------------------------

Runtime::ConstructionScope::ConstructionScope() {
    ++Runtime::Current().constructionDepth_;
}

Runtime::ConstructionScope::~ConstructionScope() {
    Runtime& runtime = Runtime::Current();
    // Only the outermost scope activates. The depth is zero by then, so objects built by the
    // activation hooks are not held back.
    if (--runtime.constructionDepth_ > 0) return;
    auto built = std::move(runtime.constructed_);
    runtime.constructed_.clear();
    for (auto& handle : built) {
        // Objects that died, were switched off or began to be destroyed since they were tracked
        // are skipped.
        if (handle && handle->activeInHierarchy() && !handle->destroying_) handle->NotifyActivated();
    }
}

void Runtime::TrackConstructed(GameObject& object) {
    constructed_.emplace_back(&object);
}

// ---- application notices ---------------------------------------------------------------------------

void Runtime::SetApplicationPause(bool paused) {
    for (const auto& c : SnapshotComponents()) {
        // Tested at the moment of the call, since an earlier component's hook may have destroyed
        // or disabled this one.
        if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void Runtime::SetApplicationFocus(bool focused) {
    for (const auto& c : SnapshotComponents()) {
        if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    }
}

}  // namespace engine
