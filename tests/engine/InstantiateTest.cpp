/*
 * Copies object trees and single components with Instantiate and checks what the copy takes along,
 * what it builds anew and what stays with the original. A copy is first built in full, then its
 * references are remapped, and only then do Awake and OnEnable run on its active objects. Cell
 * carries many of these checks: it writes its hook calls to the global g_calls and listens to the
 * global g_ping, so a test can tell the original's life from the copy's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/InstanceMap.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Image;
using engine::Instantiate;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

std::vector<std::string> g_calls;
engine::Event<> g_ping;

// A game component as game code writes one: settings, a reference into its own tree, one outside it,
// a subscription, a routine and a timed call.
class Cell : public engine::Component {
public:
    int value = 0;
    std::string label;
    Handle<Image> fill;        // inside the copied tree
    Handle<GameObject> board;  // outside it
    GameObject* rawChild = nullptr;
    int pings = 0;
    bool fillWasRemappedAtAwake = false;

    void Awake() override {
        g_calls.push_back(label + ".Awake");
        // An empty handle gives false before it is followed. With fill set, the flag tells whether
        // the reference already led into this object's own tree when Awake ran.
        fillWasRemappedAtAwake = fill && fill->gameObject().IsChildOf(gameObject());
        RegisterMethod("Tick", &Cell::Tick);
    }
    void OnEnable() override {
        g_calls.push_back(label + ".OnEnable");
        // The callback holds this, so each cell needs a subscription of its own; one taken over
        // from the original would count its pings there.
        ping_ = g_ping.Subscribe([this] { ++pings; });
    }
    void OnDisable() override { ping_.Reset(); }
    // Runs on the copy before its Awake. A reference to something in the copied tree is turned to
    // its counterpart in the copy, any other is left alone. A new reference field needs a line
    // here, or it would go on pointing at the original's objects.
    void RemapReferences(const engine::InstanceMap& map) override {
        g_calls.push_back(label + ".Remap");
        map.Remap(fill);
        map.Remap(board);
        map.Remap(rawChild);
    }
    void Tick() { ++ticks; }
    int ticks = 0;

private:
    engine::Subscription ping_;
};

class Holder : public engine::Component {
public:
    // A unique_ptr cannot be copied, which makes the whole component impossible to copy.
    std::unique_ptr<int> owned = std::make_unique<int>(7);
};

class InstantiateTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(InstantiateTest, CopiesTheTreeWithNamesFlagsPlacementsAndComponents) {
    engine::Canvas& canvas = MakeCanvas();
    RectTransform& panel =
        MakeRect(canvas.gameObject(), "Panel", {0, 0}, {1, 1}, {0, 1}, {12, -30}, {-20, -40});
    panel.localScale = {0.5f, 0.5f, 1};
    panel.localEulerAngles = {0, 0, 30};
    panel.gameObject().SetTag("RenderTexture");
    panel.gameObject().SetLayer(5);
    RectTransform& icon =
        MakeRect(panel.gameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {3, 4}, {40, 50});
    Image& image = icon.gameObject().AddComponent<Image>();
    image.color = {1, 0, 0, 0.5f};
    image.fillAmount = 0.25f;
    // An inactive child with a child of its own: both must be copied, and Hidden must stay
    // inactive.
    GameObject& hidden = GameObject::Create("Hidden", &panel.gameObject());
    GameObject::Create("Deep", &hidden);
    hidden.SetActive(false);
    GameObject& target = Make("Target");

    GameObject& copy = Instantiate(panel.gameObject(), &target);

    EXPECT_EQ(copy.name(), "Panel(Clone)");
    EXPECT_EQ(copy.parent(), &target);
    EXPECT_EQ(copy.tag(), "RenderTexture");
    EXPECT_EQ(copy.layer(), 5);
    auto* rt = dynamic_cast<RectTransform*>(&copy.transform());
    ASSERT_NE(rt, nullptr);
    engine::testing::ExpectNear(rt->anchorMax(), {1, 1});
    engine::testing::ExpectNear(rt->pivot(), {0, 1});
    engine::testing::ExpectNear(rt->anchoredPosition(), {12, -30});
    engine::testing::ExpectNear(rt->sizeDelta(), {-20, -40});
    EXPECT_FLOAT_EQ(rt->localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(rt->localEulerAngles.z, 30);
    ASSERT_EQ(copy.childCount(), 2);
    GameObject* copiedIcon = copy.FindChild("Icon");
    ASSERT_NE(copiedIcon, nullptr);
    const Image* copiedImage = copiedIcon->GetComponent<Image>();
    ASSERT_NE(copiedImage, nullptr);
    EXPECT_NE(copiedImage, &image);
    EXPECT_FLOAT_EQ(copiedImage->color.a, 0.5f);
    EXPECT_FLOAT_EQ(copiedImage->fillAmount, 0.25f);
    GameObject* copiedHidden = copy.FindChild("Hidden");
    ASSERT_NE(copiedHidden, nullptr);
    EXPECT_FALSE(copiedHidden->activeSelf());
    EXPECT_NE(copy.FindChild("Hidden/Deep"), nullptr);
    // The original is left as it was.
    EXPECT_EQ(panel.gameObject().parent(), &canvas.gameObject());
    EXPECT_EQ(panel.gameObject().childCount(), 2);
}

TEST_F(InstantiateTest, ReferencesIntoTheTreeFollowTheCopyAndOthersStay) {
    engine::Canvas& canvas = MakeCanvas();
    GameObject& root =
        MakeRect(canvas.gameObject(), "Row", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}).gameObject();
    GameObject& background = GameObject::Create("Bg", &root);
    Image& bgImage = background.AddComponent<Image>();
    auto& button = root.AddComponent<engine::Button>();
    button.targetGraphic = &bgImage;
    GameObject& list = GameObject::Create("List", &root);
    // Becomes the transform of List, which is why the copied content is compared with List's
    // transform() below.
    auto& content = list.AddComponent<RectTransform>();
    auto& scroll = root.AddComponent<engine::ScrollRect>();
    scroll.content = &content;
    // Stands outside the copied row, so the copied toggle must keep pointing at this very group.
    GameObject& groupObject = Make("Group");
    auto& group = groupObject.AddComponent<engine::ToggleGroup>();
    GameObject& check = GameObject::Create("Check", &root);
    Image& checkImage = check.AddComponent<Image>();
    auto& toggle = check.AddComponent<engine::Toggle>();
    toggle.graphic = &checkImage;
    toggle.group = &group;
    GameObject& board = Make("Board");
    auto& cell = root.AddComponent<Cell>();
    cell.label = "cell";
    cell.value = 42;
    cell.fill = &checkImage;
    cell.board = &board;
    cell.rawChild = &list;

    GameObject& copy = Instantiate(root, &canvas.gameObject());

    const auto* copiedButton = copy.GetComponent<engine::Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_EQ(copiedButton->targetGraphic.get(), copy.FindChild("Bg")->GetComponent<Image>());
    EXPECT_EQ(copy.GetComponent<engine::ScrollRect>()->content.get(), &copy.FindChild("List")->transform());
    const auto* copiedToggle = copy.FindChild("Check")->GetComponent<engine::Toggle>();
    EXPECT_EQ(copiedToggle->graphic.get(), copy.FindChild("Check")->GetComponent<Image>());
    EXPECT_EQ(copiedToggle->group.get(), &group);
    const auto* copiedCell = copy.GetComponent<Cell>();
    EXPECT_EQ(copiedCell->value, 42);
    EXPECT_EQ(copiedCell->fill.get(), copy.FindChild("Check")->GetComponent<Image>());
    // Checking the end state is not enough: Awake may already use fill, so it had to be right by
    // then.
    EXPECT_TRUE(copiedCell->fillWasRemappedAtAwake);
    EXPECT_EQ(copiedCell->board.get(), &board);
    EXPECT_EQ(copiedCell->rawChild, copy.FindChild("List"));
    // The original's references are untouched.
    EXPECT_EQ(button.targetGraphic.get(), &bgImage);
    EXPECT_EQ(cell.fill.get(), &checkImage);
}

TEST_F(InstantiateTest, ACopyPlacedInsideItsOriginalCopiesTheTreeAsItWas) {
    GameObject& root = Make("Root");
    GameObject::Create("A", &root);
    GameObject::Create("B", &root);

    // The copy goes in among the children being copied, yet must hold just A and B and not itself.
    GameObject& copy = Instantiate(root, &root);
    GameObject& again = Instantiate(*root.FindChild("A"), &root);

    EXPECT_EQ(copy.parent(), &root);
    EXPECT_EQ(copy.childCount(), 2);
    // A, B, the copy of the root and the copy of A, in that order, which puts the last one at
    // index 3.
    EXPECT_EQ(root.childCount(), 4);
    EXPECT_EQ(again.name(), "A(Clone)");
    EXPECT_EQ(root.GetChild(3), &again);
}

TEST_F(InstantiateTest, HooksRunOnTheCopyOnlyAfterItIsBuiltAndRemapped) {
    GameObject& root = Make("Root");
    root.AddComponent<Cell>().label = "root";
    GameObject& child = GameObject::Create("Child", &root);
    child.AddComponent<Cell>().label = "child";
    GameObject& off = GameObject::Create("Off", &root);
    off.AddComponent<Cell>().label = "off";
    off.SetActive(false);
    g_calls.clear();

    GameObject& copy = Instantiate(root);

    EXPECT_EQ(copy.parent(), nullptr);
    // The whole tree is remapped first, inactive Off included; then each active object gets Awake
    // and OnEnable, parent before child.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Remap", "child.Remap", "off.Remap", "root.Awake",
                                                 "root.OnEnable", "child.Awake", "child.OnEnable"}));
    g_calls.clear();
    copy.FindChild("Off")->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(InstantiateTest, SubscriptionsRoutinesAndTimedCallsStayWithTheOriginal) {
    GameObject& root = Make("Root");
    Cell& cell = root.AddComponent<Cell>();
    cell.label = "cell";
    cell.InvokeRepeating("Tick", 0.1f, 0.1f);
    bool routineRan = false;
    // The flag is passed as a parameter and not captured: the lambda is gone after this statement,
    // and its captures with it, while the routine keeps its parameters. The reference stays good
    // as routineRan lives to the end of the test.
    cell.StartCoroutine([](bool& ran) -> engine::Routine {
        co_await engine::WaitForSeconds(0.05f);
        ran = true;
    }(routineRan));

    Cell& copy = Instantiate(cell);

    EXPECT_NE(&copy, &cell);
    EXPECT_FALSE(copy.IsInvoking("Tick"));
    EXPECT_EQ(runtime().RoutineCount(&copy), 0);
    EXPECT_TRUE(copy.HasMethod("Tick"));  // registered again by the copy's Awake
    g_ping.Invoke();
    EXPECT_EQ(cell.pings, 1);
    EXPECT_EQ(copy.pings, 1);
    Advance(0.35);
    EXPECT_EQ(copy.ticks, 0);
    // First call at 0.1 and then every 0.1 gives 0.1, 0.2 and 0.3 within the 0.35 seconds.
    EXPECT_EQ(cell.ticks, 3);
    EXPECT_TRUE(routineRan);
    // Runs the copy's OnDisable, so the next ping reaches the original only.
    copy.gameObject().SetActive(false);
    g_ping.Invoke();
    EXPECT_EQ(cell.pings, 2);
    EXPECT_EQ(copy.pings, 1);
}

TEST_F(InstantiateTest, KeepsTheWorldPlacementWhenAsked) {
    GameObject& a = Make("A");
    a.transform().localPosition = {10, 20, 0};
    a.transform().localScale = {2, 2, 1};
    GameObject& item = GameObject::Create("Item", &a);
    item.transform().localPosition = {1, 1, 0};
    item.transform().localEulerAngles = {0, 0, 15};
    GameObject& b = Make("B");
    b.transform().localPosition = {-5, 0, 0};
    b.transform().localScale = {4, 4, 1};
    b.transform().localEulerAngles = {0, 0, 10};

    // The item stands at (10 + 2 * 1, 20 + 2 * 1) = (12, 22) with scale 2 and angle 15. To stay
    // there under b the copy needs a local scale of 2 / 4 = 0.5 and a local angle of 15 - 10 = 5.
    GameObject& world = Instantiate(item, &b, true);
    // Keeps the local numbers instead, so this one ends up turned by 10 + 15 = 25 in the world.
    GameObject& local = Instantiate(item, &b);

    const Vector3 expected = item.transform().position();
    EXPECT_NEAR(world.transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(world.transform().position().y, expected.y, 1e-3f);
    EXPECT_NEAR(world.transform().rotationZ(), 15, 1e-3f);
    EXPECT_NEAR(world.transform().lossyScale().x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(local.transform().localPosition.x, 1);
    EXPECT_FLOAT_EQ(local.transform().localEulerAngles.z, 15);
}

TEST_F(InstantiateTest, ASoundSourceCopyIsItsOwnSource) {
    engine::Audio::UseSilent();
    GameObject& root = Make("Tick");
    auto& source = root.AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    source.SetVolume(0.4f);

    auto& copy = Instantiate(source);

    // Loop and volume come over, but the id must be new, as it tells the two sources apart.
    EXPECT_NE(copy.sourceId(), source.sourceId());
    EXPECT_TRUE(copy.loop());
    EXPECT_FLOAT_EQ(copy.volume(), 0.4f);
}

TEST_F(InstantiateTest, AComponentThatCannotBeCopiedStartsFresh) {
    GameObject& root = Make("Root");
    *root.AddComponent<Holder>().owned = 3;

    GameObject& copy = Instantiate(root);

    const Holder* holder = copy.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // Neither 3 nor a shared or empty pointer: the new Holder has the value its initializer gives.
    EXPECT_EQ(*holder->owned, 7);
}

}  // namespace
