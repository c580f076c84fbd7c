#pragma once
// The frame loop: owns the scenes, steps the clock, runs the component hooks, routines, timed calls
// and deferred destruction in a fixed order. One runtime exists at a time (Runtime::Current()).
//
// Order within a frame:
//   clock, main-thread posts, BeforeUpdate hooks (input, scene loads), Start, Update, timed calls,
//   routines, AfterUpdate hooks (tweens), LateUpdate, AfterLateUpdate hooks (drawing),
//   end-of-frame routines, EndOfFrame hooks, deferred destruction.
// Start, Update and LateUpdate run over lists kept as components are enabled and disabled (in the order
// they were enabled), holding only components that override the hook; nothing walks the scene per frame.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Scene;

enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime. Creating one makes it current; there is always one (a default is made on demand).
    static Runtime& Current();
    static bool Exists();
    // Differs for every runtime made in this process, so services can tell a new one from an old one.
    unsigned long serial() const { return serial_; }

    // One frame of the given real length (seconds, before the time scale).
    void Frame(double unscaledDelta);
    // Frames of frameStep seconds until `seconds` have passed; the last one is shortened to land exactly.
    void Advance(double seconds, double frameStep = 1.0 / 60.0);
    void StepFrames(int frames, double frameStep = 1.0 / 60.0);
    double realTime() const { return realTime_; }

    // Destroys every object of every scene, kept ones included, and ends all routines and timed calls.
    void Shutdown();

    // Scenes.
    Scene& activeScene();
    Scene& keptScene();  // objects kept across scene loads
    std::vector<Scene*> loadedScenes();
    Scene& CreateScene(std::string name);
    void SetActiveScene(Scene& scene);
    void UnloadScene(Scene& scene);

    // Routines.
    std::shared_ptr<RoutineTask> StartRoutine(Component* owner, Routine routine, std::string name);
    void StopRoutines(const Component* owner);
    void StopRoutines(const Component* owner, std::string_view name);
    void StopRoutine(const std::shared_ptr<RoutineTask>& task);
    int RoutineCount(const Component* owner) const;

    // Timed calls by method name.
    void ScheduleInvoke(Component& owner, std::string_view name, double delay, double rate, bool repeating);
    void CancelInvokes(const Component* owner, std::string_view name = {});
    bool IsInvoking(const Component* owner, std::string_view name = {}) const;

    // Destruction.
    void RequestDestroy(GameObject& object, double delay);
    void RequestDestroy(Component& component);
    void DestroyObjectNow(GameObject& object);

    // Work handed over from other threads; runs at the start of the next frame on the main thread.
    void Post(std::function<void()> work);

    // Engine services (input, tweens, drawing) hook into the frame here.
    [[nodiscard]] Subscription AddFrameHook(FramePhase phase, std::function<void()> hook);

    // While at least one scope is open, new components wait with Awake and OnEnable until the last scope
    // closes; templates and scene builders use it so hooks see the whole tree.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };
    bool constructing() const { return constructionDepth_ > 0; }
    void TrackConstructed(GameObject& object);

    // Components between OnEnable and OnDisable; only those with their own Update or LateUpdate stay on
    // the frame's lists, so a frame costs what runs, not what exists.
    void Enlist(Component& component);
    void Delist(Component& component);
    // Components waiting for Start, and on the update lists (tests look at these).
    int pendingStartCount() const { return static_cast<int>(starting_.size()); }
    int updateListSize() const;

    // Application focus and pause notices go to every active component.
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);

    // Requests the loop to stop after this frame (the game's quit, a closed window).
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    struct TimedCall {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        double rate;
        bool repeating;
        int scheduledFrame;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Handle<GameObject> object;
        double due;
    };

    std::vector<Handle<Component>> SnapshotComponents() const;
    void RunStarts();
    void RunUpdates(bool late);
    void CompactLists();
    void RunTimedCalls();
    void RunRoutines(bool endOfFrame);
    void RunHooks(FramePhase phase);
    void RunDestroyQueue();
    void DrainPosts();

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keptScene_;
    Scene* activeScene_ = nullptr;

    std::vector<std::shared_ptr<RoutineTask>> routines_;
    std::vector<TimedCall> timedCalls_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Handle<GameObject>> constructed_;
    std::vector<Handle<Component>> starting_;
    std::vector<Component*> updates_;  // null where a component left during the frame
    std::vector<Component*> lateUpdates_;
    bool listsHaveGaps_ = false;
    Event<> hooks_[4];

    std::mutex postMutex_;
    std::deque<std::function<void()>> posts_;

    double time_ = 0, unscaledTime_ = 0, realTime_ = 0;
    int constructionDepth_ = 0;
    bool quitRequested_ = false;
    Runtime* previous_ = nullptr;
    unsigned long serial_ = 0;
};

}  // namespace engine
