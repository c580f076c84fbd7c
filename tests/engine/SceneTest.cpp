/*
 * Checks how scenes replace, join and fail to load. Two scenes are registered as functions that
 * each create one root object, so looking up a root by name tells whether its scene is present.
 * Direct loads are checked straight after the call, while asynchronous ones need frames to be
 * stepped before they finish.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Scene.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

class SceneTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        SceneManager::Register("First", [] { GameObject::Create("FirstRoot"); });
        SceneManager::Register("Second", [] { GameObject::Create("SecondRoot"); });
    }
};

TEST_F(SceneTest, LoadReplacesSceneButKeepsMarkedObjects) {
    SceneManager::LoadScene("First");
    GameObject& kept = Make("Kept");
    engine::DontDestroyOnLoad(kept);
    // A handle turns false once its object is destroyed, which a raw pointer could not show. The
    // assertion that follows makes sure it was set at first, or the later check would prove
    // nothing.
    engine::Handle<GameObject> first(Find("FirstRoot"));
    ASSERT_TRUE(first);
    SceneManager::LoadScene("Second");
    EXPECT_FALSE(first);
    EXPECT_NE(Find("Kept"), nullptr);
    EXPECT_NE(Find("SecondRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverFramesThenLoaded) {
    SceneManager::LoadScene("First");
    // Declared before the subscription because the callback writes to it by reference; locals are
    // destroyed in reverse order, so it outlives the subscription.
    std::string loaded;
    auto subscription = SceneManager::sceneLoaded.Subscribe(
        [&](engine::Scene& scene, engine::LoadSceneMode) { loaded = scene.name(); });
    auto op = SceneManager::LoadSceneAsync("Second");
    EXPECT_FALSE(op->isDone());
    float last = op->progress();
    Step();
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), last);
    // Until the load is done, progress stays at or below 0.9 and the old scene's root remains. The
    // jump to 1.0 goes with the swap.
    EXPECT_LE(op->progress(), 0.9f);
    EXPECT_NE(Find("FirstRoot"), nullptr);
    Step(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(loaded, "Second");
    EXPECT_EQ(Find("FirstRoot"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheOthers) {
    SceneManager::LoadScene("First");
    SceneManager::LoadScene("Second", engine::LoadSceneMode::Additive);
    EXPECT_NE(Find("FirstRoot"), nullptr);
    EXPECT_NE(Find("SecondRoot"), nullptr);
    // An additive load does not change which scene is active.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
}

TEST_F(SceneTest, UnknownSceneFailsCleanly) {
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    // Even for an unknown name the operation is not null and is already done, so code that polls
    // isDone does not wait forever.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone());
}

class Waiter : public engine::Component {
public:
    bool done = false;
    engine::Routine Load() {
        auto op = SceneManager::LoadSceneAsync("Second", engine::LoadSceneMode::Additive);
        // The operation is a local of the coroutine, so it is kept in the coroutine's frame while
        // the load runs.
        co_await op;
        done = true;
    }
};

TEST_F(SceneTest, RoutinesCanAwaitALoad) {
    GameObject& host = Make("Host");
    engine::DontDestroyOnLoad(host);
    auto& waiter = host.AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.Load());
    Step(6);
    EXPECT_TRUE(waiter.done);
}

}  // namespace
