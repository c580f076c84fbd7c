/*
 * Checks which components the runtime calls in a frame, in what order, and when they enter or
 * leave its update list. Small components write their calls to the shared g_calls or count their
 * starts, and Step runs whole frames between changes. SetUp empties g_calls before each test, and
 * tests clear it again once setup frames have run, so that only the frames of interest are
 * compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/testing/AppFixture.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

class Counter : public Component {
public:
    // Set by a test after AddComponent returns; it still shows in the Start entry because Start
    // waits for a frame.
    std::string tag = "c";
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};

// Does something to another component from inside its own Update.
class Meddler : public Component {
public:
    std::function<void()> action;
    void Update() override {
        // The action runs once and is then dropped. It must leave this Meddler alive, as the
        // member is written after the call.
        if (action) action();
        action = nullptr;
    }
};

// Overrides Start but not Update, so it has no reason to stay on the update list.
class Quiet : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

class UpdateListTest : public testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(UpdateListTest, OnlyComponentsWithTheirOwnUpdateStayListed) {
    GameObject& object = Make("Object");
    auto& quiet = object.AddComponent<Quiet>();
    Step();
    // Taken after a frame, when the first Quiet has had its Start and dropped out. Of the 51
    // components added next, only the Counter may raise the number.
    const int before = runtime().updateListSize();
    object.AddComponent<Counter>();
    for (int i = 0; i < 50; ++i) object.AddComponent<Quiet>();
    Step(2);
    EXPECT_EQ(runtime().updateListSize(), before + 1);
    EXPECT_EQ(quiet.starts, 1);  // Start still runs once for a component without Update
    EXPECT_EQ(runtime().pendingStartCount(), 0);
}

TEST_F(UpdateListTest, AddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject& object = Make("Object");
    auto& meddler = object.AddComponent<Meddler>();
    Step();
    meddler.action = [&] { object.AddComponent<Counter>().tag = "late"; };
    Step();
    EXPECT_TRUE(g_calls.empty());  // not this frame: it was not there when the frame began
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(UpdateListTest, DisabledOrDestroyedDuringTheFrameIsNotCalledAgain) {
    struct Case {
        const char* name;
        void (*act)(Counter&);
    };
    const Case cases[] = {
        {"disabled", [](Counter& c) { c.SetEnabled(false); }},
        {"object deactivated", [](Counter& c) { c.gameObject().SetActive(false); }},
        {"destroyed now", [](Counter& c) { DestroyImmediate(c.gameObject()); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        g_calls.clear();
        GameObject& first = Make("First");
        auto& meddler = first.AddComponent<Meddler>();
        // Made after First, so the Meddler acts before the Counter's turn in the same frame.
        GameObject& second = Make("Second");
        auto& counter = second.AddComponent<Counter>();
        Step();
        g_calls.clear();
        meddler.action = [&counter, act = test.act] { act(counter); };
        // Two frames: the rest of the one in which the action runs, and a full one after it.
        Step(2);
        EXPECT_TRUE(g_calls.empty()) << g_calls.front();
        DestroyImmediate(first);
        // Looked up by name because the last case has already destroyed the object, which leaves
        // the references to it dangling.
        if (GameObject* left = Find("Second")) DestroyImmediate(*left);
    }
}

TEST_F(UpdateListTest, ReenabledComponentIsUpdatedAgainWithoutASecondStart) {
    GameObject& object = Make("Object");
    auto& counter = object.AddComponent<Counter>();
    Step();
    counter.SetEnabled(false);
    Step();
    g_calls.clear();
    counter.SetEnabled(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "c.LateUpdate"}));
}

TEST_F(UpdateListTest, ComponentDestroyedAtTheEndOfTheFrameLeavesTheLists) {
    GameObject& object = Make("Object");
    auto& counter = object.AddComponent<Counter>();
    Step();
    const int listed = runtime().updateListSize();
    Destroy(counter);
    Step();
    EXPECT_EQ(runtime().updateListSize(), listed - 1);
    // The Counter may still have been called in its last frame, so the record is cleared before
    // looking for later calls.
    g_calls.clear();
    Step();
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace engine
