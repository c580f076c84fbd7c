#pragma once
// Scenes are builder functions registered by name. Loading one (at once or over a few frames) replaces
// the loaded scenes, keeping only the objects marked with DontDestroyOnLoad, unless it is added beside them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// A load in progress. progress runs from 0 to 0.9 while loading and is 1 once the scene is there.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool IsDone() const { return done_; }
    Event<> completed;

private:
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int framesLeft_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // The builder creates the scene's root objects; it runs with the new scene active.
    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);

    // Returns null (and logs) when no scene of that name is registered.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& GetActiveScene();

    // Frames an asynchronous load takes before the scene is built (at least 1).
    static void SetAsyncLoadFrames(int frames);

    static Event<Scene&, LoadSceneMode> sceneLoaded;
    static Event<Scene&> sceneUnloaded;

    // Moves pending asynchronous loads on; the loop calls it once a frame.
    static void TickPending();
};

}  // namespace engine
