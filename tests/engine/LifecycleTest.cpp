/*
 * Checks the life of objects and components: the order of hooks over frames, activation,
 * destruction, handles, templates, lookup, parenting and tags. Recorder components write each hook
 * with their own tag into one shared log, which the fixture empties before every test. A test
 * makes objects, changes them or steps frames, and compares the log, often clearing it midway so
 * that only the calls of the next action are seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::GameObject;

// Shared by all recorders, so the order between components shows as well as the order within one.
std::vector<std::string> g_calls;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        // One hook serves both directions; the flag decides which word is logged.
        g_calls.push_back(tag_ + (paused ? ".Pause" : ".Resume"));
    }

private:
    std::string tag_;
};

class LifecycleTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        // The base set-up comes first and the log is cleared after it, so nothing from it or from
        // an earlier test's end is left in the log.
        AppFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    GameObject& object = Make("A");
    // Awake and OnEnable run inside this call, before any frame. Start waits for the first frame
    // and comes only once, ahead of that frame's Update.
    object.AddComponent<Recorder>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                 "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    engine::Destroy(object);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // The object still takes part in the frame in which it ends: Update and LateUpdate run before
    // OnDisable and OnDestroy.
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsWithAwakeUntilActivated) {
    GameObject& object = Make("A");
    // Must come before the component is added, since on an active object Awake would run at once.
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    Step();
    EXPECT_TRUE(g_calls.empty());
    object.SetActive(true);
    // No frame has passed since the activation; SetActive itself runs the held hooks.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ActivationCascadesToChildrenButRespectsTheirOwnFlag) {
    GameObject& parent = Make("P");
    GameObject& child = GameObject::Create("C", &parent);
    GameObject& hidden = GameObject::Create("H", &parent);
    hidden.SetActive(false);
    parent.AddComponent<Recorder>("p");
    child.AddComponent<Recorder>("c");
    hidden.AddComponent<Recorder>("h");
    // Drops the Awake and OnEnable calls from the set-up, leaving only what the switching causes.
    g_calls.clear();

    // The parent's component is told first, then the child's. The hidden object was already
    // inactive and logs nothing, neither here nor when the parent returns.
    parent.SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent, which is how it knows to come back with it.
    EXPECT_TRUE(child.activeSelf());
    g_calls.clear();
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableOrUpdate) {
    GameObject& object = Make("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    // The component was enabled when added, so OnEnable has already run and is now paired with
    // OnDisable. Start has not, as no frame has passed yet.
    recorder.SetEnabled(false);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    g_calls.clear();
    recorder.SetEnabled(true);
    // Start was kept back for the first frame in which the component is enabled, not lost with the
    // frame it missed.
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, HandleReadsAbsentOnceObjectIsDestroyed) {
    GameObject& object = Make("A");
    auto& recorder = object.AddComponent<Recorder>();
    engine::Handle<GameObject> objectHandle(object);
    engine::Handle<Recorder> componentHandle(recorder);
    engine::Destroy(object);
    // Destroy only marks the object; until the frame ends, the handle still reaches it and can ask
    // for that mark.
    EXPECT_TRUE(objectHandle);
    EXPECT_TRUE(objectHandle->destroyRequested());
    Step();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.get(), nullptr);
}

// Handles give the object's liveness back when the last one lets go and take it anew later: every way a
// handle goes (reset, assigned over, moved from, out of scope) must leave the others reading right.
TEST_F(LifecycleTest, HandlesTakenAgainAfterAllLetGoStillSeeTheDestruction) {
    GameObject& object = Make("A");
    GameObject& other = Make("B");
    {
        engine::Handle<GameObject> first(object);
        engine::Handle<GameObject> copy = first;
        // The copy has to hold on by itself once the handle it came from lets go.
        first.Reset();
        EXPECT_TRUE(copy);
        engine::Handle<GameObject> moved = std::move(copy);
        EXPECT_TRUE(moved);
        // Assigning over the last handle to the first object leaves nothing holding its liveness,
        // and the handles below have to take it afresh.
        moved = engine::Handle<GameObject>(other);
        EXPECT_EQ(moved.get(), &other);
    }
    engine::Handle<GameObject> later(object);
    engine::Handle<GameObject> kept = later;
    // Both sides already refer to the same object; letting go of the old value must not spoil the
    // one being assigned.
    later = kept;
    // Takes effect at once, so the handles are read without stepping a frame.
    engine::DestroyImmediate(object);
    EXPECT_FALSE(later);
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.get(), nullptr);
    engine::Handle<GameObject> toOther(other);
    EXPECT_EQ(toOther.get(), &other);
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesGameTime) {
    GameObject& object = Make("A");
    engine::Handle<GameObject> handle(object);
    engine::Destroy(object, 0.5f);
    // The two advances end at 0.45 and 0.55, one on each side of the delay of 0.5.
    Advance(0.45);
    EXPECT_TRUE(handle);
    Advance(0.1);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAParentEndsChildrenFirstAndTwiceIsHarmless) {
    GameObject& parent = Make("P");
    GameObject& child = GameObject::Create("C", &parent);
    parent.AddComponent<Recorder>("p");
    child.AddComponent<Recorder>("c");
    Step();
    g_calls.clear();
    engine::Destroy(parent);
    // The child is already due to go with its parent, and the parent is asked for twice; each must
    // still end a single time.
    engine::Destroy(child);
    engine::Destroy(parent);
    Step();
    // The frame logs Update and LateUpdate for both objects before it ends them, so only the last
    // four entries are compared. Stepping back four needs at least that many in the log.
    std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(Find("P"), nullptr);
}

TEST_F(LifecycleTest, TemplatesAwakeAfterTheWholeTreeIsBuilt) {
    struct Seeker : engine::Component {
        bool sawChild = false;
        // Looks two levels down, for something the builder makes only after this component has
        // been added.
        void Awake() override { sawChild = gameObject().FindChild("Inner/Leaf") != nullptr; }
    };
    engine::Templates::Register("Probe", [](GameObject& root) {
        // Added while the root has no children yet. If Awake ran here, as it does on a live
        // object, it would find nothing; it has to wait until the builder returns.
        root.AddComponent<Seeker>();
        GameObject& inner = GameObject::Create("Inner", &root);
        GameObject::Create("Leaf", &inner);
    });
    GameObject* made = engine::Templates::Instantiate("Probe");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Probe(Clone)");
    EXPECT_TRUE(made->GetComponent<Seeker>()->sawChild);
    // An unknown name gives null, so callers have to check the result.
    EXPECT_EQ(engine::Templates::Instantiate("NoSuchTemplate"), nullptr);
}

TEST_F(LifecycleTest, PauseNoticeReachesActiveComponentsOnly) {
    Make("A").AddComponent<Recorder>("a");
    GameObject& off = Make("B");
    off.AddComponent<Recorder>("b");
    // This component has been awake and enabled before, so it is its being inactive now that keeps
    // the notice from it.
    off.SetActive(false);
    g_calls.clear();
    runtime().SetApplicationPause(true);
    runtime().SetApplicationPause(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST_F(LifecycleTest, FindByPathAndTypeName) {
    GameObject& canvas = Make("Canvas");
    GameObject& menu = GameObject::Create("MainMenu", &canvas);
    GameObject::Create("Play", &menu);
    EXPECT_EQ(GameObject::Find("Canvas/MainMenu/Play"), canvas.FindChild("MainMenu/Play"));
    // A bare name is found at any depth, not just among the roots, and Path gives the full way
    // back to it.
    EXPECT_EQ(GameObject::Find("Play")->Path(), "Canvas/MainMenu/Play");
    menu.SetActive(false);
    EXPECT_EQ(GameObject::Find("Play"), nullptr) << "global find sees active objects only";
    EXPECT_NE(canvas.FindChild("MainMenu/Play"), nullptr) << "a child path sees inactive ones too";
    auto& recorder = canvas.AddComponent<Recorder>();
    // The name comes without its scope, although the class sits in an unnamed namespace.
    EXPECT_EQ(recorder.TypeName(), "Recorder");
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    GameObject& c1 = GameObject::Create("c1", &a);
    GameObject& c2 = GameObject::Create("c2", &a);
    // Moves c1 behind c2, so c2 takes index 0 and c1 index 1.
    c1.SetAsLastSibling();
    EXPECT_EQ(a.GetChild(0), &c2);
    EXPECT_EQ(c1.GetSiblingIndex(), 1);
    // Leaves the old parent's list and joins the new one in a single call; c2 is then the only
    // child of a.
    c1.SetParent(&b);
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(b.GetChild(0), &c1);
    a.SetParent(&c2);  // under its own child: refused
    EXPECT_EQ(a.parent(), nullptr);
}

// Objects with the same tag share it: giving one a new tag leaves the others as they were, and a tag made
// from a string that is gone since still reads.
TEST_F(LifecycleTest, ObjectsKeepTheirOwnTagsWhenOthersRetag) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    EXPECT_EQ(a.tag(), "Untagged");
    {
        // Built while running, so the shared tag below cannot come from two equal literals.
        std::string made = std::string("Play") + "er";
        a.SetTag(made);
        b.SetTag(std::move(made));
    }
    // Compares addresses, not text: both objects read one stored string, which has outlived the
    // local one it was made from.
    EXPECT_EQ(&a.tag(), &b.tag());
    // Must point this object at another tag and not write into the shared string, or b would turn
    // into a wall too.
    a.SetTag("Wall");
    EXPECT_TRUE(a.CompareTag("Wall"));
    EXPECT_TRUE(b.CompareTag("Player"));
    EXPECT_FALSE(b.CompareTag("Wall"));
    b.SetTag("Untagged");
    EXPECT_EQ(b.tag(), Make("C").tag());
}

}  // namespace
