/*
 * Loads scenes by running registered builder functions, either at once or after a countdown of
 * frames. Both ways end in BuildScene, which makes the new scene, unloads the others for a Single
 * load and runs the builder; the callers raise sceneLoaded afterwards. Asynchronous loads wait in
 * a shared registry, and a frame hook on the current runtime moves them on through TickPending.
 */
#include "engine/core/objects/SceneManager.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/Scene.h"

namespace engine {

Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene&> SceneManager::sceneUnloaded;

namespace {

struct Registry {
    // std::less<> allows lookups by string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    int asyncFrames = 3;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    Subscription hook;
    unsigned long hookedRuntime = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

Scene* BuildScene(std::string_view name, LoadSceneMode mode) {
    auto& builders = registry().builders;
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    Runtime& runtime = Runtime::Current();
    Scene* previousActive = &runtime.activeScene();
    Scene& scene = runtime.CreateScene(std::string(name));
    // Activated before the unloading and the builder: the old active scene may be about to go, and
    // objects created without a parent land in the active scene.
    runtime.SetActiveScene(scene);
    if (mode == LoadSceneMode::Single) {
        for (Scene* other : runtime.loadedScenes()) {
            if (other == &scene || other == &runtime.keptScene()) continue;
            // Raised before the unloading, so listeners can still look at the scene's objects.
            SceneManager::sceneUnloaded.Invoke(*other);
            runtime.UnloadScene(*other);
        }
    }
    {
        Runtime::ConstructionScope scope;
        it->second();
    }
    if (mode == LoadSceneMode::Additive) runtime.SetActiveScene(*previousActive);
    return &scene;
}

void EnsureHook() {
    Registry& r = registry();
    Runtime& runtime = Runtime::Current();
    // One hook per runtime: when the serial differs, loads left waiting from the earlier runtime
    // are dropped and a new hook is added.
    if (r.hookedRuntime == runtime.serial()) return;
    r.hookedRuntime = runtime.serial();
    r.pending.clear();
    r.hook = runtime.AddFrameHook(FramePhase::BeforeUpdate, [] { SceneManager::TickPending(); });
}

}  // namespace

void SceneManager::TickPending() {
    // Loops over a copy, since a builder or listener may start another load and grow the
    // registry's list meanwhile. Such a load gets its first tick on the next call.
    auto pending = registry().pending;
    for (auto& op : pending) {
        if (op->isDone()) continue;
        // With 3 frames, the first two ticks raise progress to 0.3 and 0.6 and the third builds
        // the scene.
        if (--op->framesLeft_ > 0) {
            op->progress_ = std::min(0.9f, op->progress_ + 0.9f / static_cast<float>(registry().asyncFrames));
            continue;
        }
        Scene* scene = BuildScene(op->sceneName_, op->mode_);
        op->progress_ = 1;
        // Set before the events, so listeners already see the operation as done; it also ends this
        // way when no scene could be built.
        op->done_ = true;
        if (scene) SceneManager::sceneLoaded.Invoke(*scene, op->mode_);
        op->completed.Invoke();
    }
    std::erase_if(registry().pending, [](const auto& op) { return op->isDone(); });
}

void SceneManager::Register(std::string name, Builder builder) {
    registry().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Exists(std::string_view name) {
    return registry().builders.count(name) > 0;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Scene* scene = BuildScene(name, mode);
    if (scene) sceneLoaded.Invoke(*scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    op->framesLeft_ = std::max(1, registry().asyncFrames);
    // For an unknown name the operation comes back already done and never joins the pending list.
    if (!Exists(name)) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    EnsureHook();
    registry().pending.push_back(op);
    return op;
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    registry().asyncFrames = std::max(1, frames);
}

}  // namespace engine
