/*
 * Checks the effects layer: 2D overlap tests and the trigger events built on them, animator
 * states, particles, object pools and line meshes. Most tests build a small scene, then move time
 * on with Step for frames or Advance for seconds before looking at the result. Components are set
 * up through their public fields, so a change shows only once the next frame or call reads it. The
 * shape tests are pure functions and need no scene, and the line tests ask for the mesh directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/fx/BoxCollider2D.h"
#include "engine/fx/CircleCollider2D.h"
#include "engine/fx/ITriggerHandler2D.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PoolManager.h"
#include "engine/fx/Shapes2D.h"
#include "engine/fx/SpawnPool.h"

namespace engine {
namespace {

// Sits beside a collider and notes the calls in the order they come, under the name of the other
// object. Comparing whole lists catches a missed, doubled or misplaced event.
class TriggerLog : public Component, public ITriggerHandler2D {
public:
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.name()); }
};

class FxTest : public testing::UiFixture {};

struct OverlapCase {
    const char* what;
    bool overlaps;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*test)();
};

TEST(Shapes2DTest, OverlapsOfCirclesAndTurnedBoxes) {
    using namespace shapes2d;
    const OverlapCase cases[] = {
        {"circles apart", false,
         [] {
             return CircleCircle({0, 0}, 1, {2.1f, 0}, 1);
         }},
        {"circles touching", true,
         [] {
             // The distance 2 equals the sum of the radii, 1 + 1; mere contact counts as overlap.
             return CircleCircle({0, 0}, 1, {2, 0}, 1);
         }},
        {"circle beside a box", true,
         [] {
             // Boxes are given by half their size, so this one ends at x = 1 and the circle begins
             // at 1.9 - 1 = 0.9.
             return CircleBox({1.9f, 0}, 1, {0, 0}, {1, 1}, 0);
         }},
        {"circle off a box corner", false,
         [] {
             // The nearest point is the corner (1, 1), about 1.13 away and so outside the radius.
             // Comparing x and y separately would wrongly report a hit, as each differs by only
             // 0.8.
             return CircleBox({1.8f, 1.8f}, 1, {0, 0}, {1, 1}, 0);
         }},
        {"circle on the corner of a turned box", true,
         [] {
             // Turned by 45 degrees, the corner points up and reaches 1.41, past the circle's
             // lowest point at 2.2 - 1 = 1.2. Unturned, the box would end at 1.
             return CircleBox({0, 2.2f}, 1, {0, 0}, {1, 1}, 45);
         }},
        {"boxes apart", false,
         [] {
             return BoxBox({0, 0}, {1, 1}, 0, {2.5f, 0}, {1, 1}, 0);
         }},
        {"turned box reaches", true,
         [] {
             // The turned box reaches 1.41 to the side, and 1 + 1.41 is more than 2.3; unturned,
             // the two would reach only 2.
             return BoxBox({0, 0}, {1, 1}, 0, {2.3f, 0}, {1, 1}, 45);
         }},
        {"long thin boxes crossing", true,
         [] {
             // Neither box has a corner inside the other, so a test of corners alone would miss
             // this.
             return BoxBox({0, 0}, {5, 0.1f}, 0, {0, 0}, {5, 0.1f}, 90);
         }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.test(), c.overlaps) << c.what;
}

TEST_F(FxTest, TriggersReportEnterAndExitToBothSides) {
    GameObject& token = Make("Token");
    token.AddComponent<CircleCollider2D>().radius = 10;
    auto& tokenLog = token.AddComponent<TriggerLog>();
    GameObject& enemy = Make("Enemy");
    auto& box = enemy.AddComponent<BoxCollider2D>();
    box.size = {20, 20};
    auto& enemyLog = enemy.AddComponent<TriggerLog>();
    enemy.transform().localPosition = {100, 0, 0};
    Step();
    EXPECT_TRUE(tokenLog.events.empty());

    enemy.transform().localPosition = {15, 0, 0};
    // Three frames of contact must give one enter, not three.
    Step(3);
    enemy.transform().localPosition = {100, 0, 0};
    Step();
    enemy.transform().localPosition = {0, 0, 0};
    Step();
    // Switching off a collider during contact ends it, which both sides hear as an exit although
    // nothing moved.
    box.SetEnabled(false);
    Step();
    EXPECT_EQ(tokenLog.events,
              (std::vector<std::string>{"enter Enemy", "exit Enemy", "enter Enemy", "exit Enemy"}));
    EXPECT_EQ(enemyLog.events,
              (std::vector<std::string>{"enter Token", "exit Token", "enter Token", "exit Token"}));
}

TEST_F(FxTest, AnimatorRunsStatesFiredByTriggers) {
    GameObject& cannon = Make("cannon");
    auto& animator = cannon.AddComponent<Animator>();
    std::vector<std::string> entered;
    float recoil = 0;
    animator.AddState("Idle", 0, nullptr);
    // The callback gets progress from 0 to 1, not seconds, and the last argument names the state
    // that follows when the 0.3 s are over.
    animator.AddState(
        "Fire", 0.3f, [&](float t) { recoil = t; }, "Idle");
    animator.AddState("Glow", 0.5f, nullptr, {}, true);
    animator.AddTransition("fire", "Fire", "Idle");  // only from Idle
    // Without a source state this transition may start from any state, which the last part of the
    // test relies on.
    animator.AddTransition("glow", "Glow");
    // Added before the first step, so that entering the starting state is heard too.
    animator.onStateEntered.AddListener([&](const std::string& s) { entered.push_back(s); });
    Step();
    EXPECT_EQ(animator.currentState(), "Idle");

    animator.SetTrigger("fire");
    Advance(0.15);
    EXPECT_EQ(animator.currentState(), "Fire");
    // 0.15 s of 0.3 s is half-way; the tolerance allows for whole frames.
    EXPECT_NEAR(recoil, 0.5f, 0.1f);
    animator.SetTrigger("fire");  // not from Fire: waits until Idle
    Advance(0.2);
    // At 0.35 s in total Fire has ended and Idle was entered. The waiting trigger was then used at
    // once, so Fire follows without a new call.
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Fire", "Idle", "Fire"}));

    // A trigger set while the animator is off waits for it.
    animator.SetEnabled(false);
    animator.SetTrigger("glow");
    Advance(0.5);
    EXPECT_NE(animator.currentState(), "Glow");
    animator.SetEnabled(true);
    // The waiting trigger takes effect on enabling itself, without a frame in between.
    EXPECT_EQ(animator.currentState(), "Glow");
    Advance(2);
    EXPECT_EQ(animator.currentState(), "Glow");  // loops
}

TEST_F(FxTest, ParticlesStreamLiveAndDie) {
    Canvas& canvas = MakeCanvas();
    GameObject& object = GameObject::Create("trail_particle", &canvas.gameObject());
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.emissionRate = 20;
    particles.startLifetime = 0.5f;
    // The burst lives half a second like the rest, so it has gone by the count after one second.
    particles.burstCount = 5;
    particles.gravity = {0, -100};
    Step();
    EXPECT_TRUE(particles.isPlaying());
    Advance(1);
    // A steady stream of 20 a second living half a second keeps about 10 alive.
    EXPECT_NEAR(particles.particleCount(), 10, 3);
    for (Particle& p : particles.particles()) p.position = {0, 0};  // steered by an attractor
    // Stopping ends only the emission; particles already out live to their end, which 0.6 s covers
    // for a lifetime of 0.5 s.
    particles.Stop();
    Advance(0.6);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.IsAlive());
    // Emitting by hand works on a stopped system.
    particles.Emit(3);
    EXPECT_EQ(particles.particleCount(), 3);
    particles.maxParticles = 4;
    particles.Emit(10);
    // No time has passed, so three are still alive and only one of the ten fits under the limit of
    // four.
    EXPECT_EQ(particles.particleCount(), 4);
}

TEST_F(FxTest, PoolsHandOutAndTakeBackCopiesByName) {
    Templates::Register("Prefabs/CoinBurst", [](GameObject& root) { GameObject::Create("spark", &root); });
    SpawnPool& pool = PoolManager::Create("ParticleSpawn");
    ASSERT_EQ(PoolManager::Get("ParticleSpawn"), &pool);
    EXPECT_EQ(PoolManager::Get("Nothing"), nullptr);
    pool.Preload("Prefabs/CoinBurst", 1);
    EXPECT_EQ(pool.IdleCount("Prefabs/CoinBurst"), 1);

    GameObject& where = Make("Board");
    GameObject* first = pool.Spawn("Prefabs/CoinBurst", &where);
    // The one preloaded copy went to the first call, so this one has to be built, and none is left
    // idle.
    GameObject* second = pool.Spawn("Prefabs/CoinBurst", &where);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), &where);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool.IdleCount("Prefabs/CoinBurst"), 0);

    EXPECT_TRUE(pool.Despawn(*first));
    EXPECT_FALSE(first->activeSelf());
    // The copy just returned is the only idle one, so getting the same object back proves reuse.
    EXPECT_EQ(pool.Spawn("Prefabs/CoinBurst"), first);  // reused

    // With a delay the object stays spawned until the time is up: still out at 0.3 s, back in the
    // pool at 0.6 s.
    EXPECT_TRUE(pool.Despawn(*second, 0.5f));
    Advance(0.3);
    EXPECT_TRUE(pool.IsSpawned(*second));
    Advance(0.3);
    EXPECT_FALSE(pool.IsSpawned(*second));
    EXPECT_FALSE(pool.Despawn(where));  // not the pool's
    EXPECT_EQ(pool.Spawn("Prefabs/Missing"), nullptr);
}

TEST_F(FxTest, LineRendererBuildsSegmentsWithWidthAndColour) {
    Canvas& canvas = MakeCanvas();
    GameObject& object = GameObject::Create("pathline", &canvas.gameObject());
    auto& line = object.AddComponent<LineRenderer>();
    line.useWorldSpace = true;
    line.startWidth = line.endWidth = 10;
    line.startColor = Color(1, 0, 0);
    line.endColor = Color(0, 0, 1);
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {100, 0, 0});
    line.SetPosition(2, {100, 100, 0});
    Mesh mesh;
    line.PopulateMesh(mesh, Color::white());
    // Two segments of two triangles each, with three indices per triangle, make 12.
    EXPECT_EQ(mesh.indices.size(), 12u);
    float minY = 1e9f, maxX = -1e9f;
    for (const Vertex& v : mesh.vertices) {
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
    }
    // Half the width of 10 lies on either side of the path, so it spans from y = -5 and to x =
    // 105.
    EXPECT_FLOAT_EQ(minY, -5);
    EXPECT_FLOAT_EQ(maxX, 105);
    EXPECT_EQ(mesh.vertices.front().color, Color(1, 0, 0));
    // The joint lies 100 along a path of 200, so red and blue each count half.
    EXPECT_EQ(mesh.vertices.back().color, Color(0.5f, 0, 0.5f));  // the joint, half-way along
    // Reading past the three points gives zero rather than failing.
    EXPECT_EQ(line.GetPosition(7), Vector3::zero());
}

TEST_F(FxTest, RoundedLineEndsReachHalfAWidthBeyondTheirPointsAndAPointLineIsADot) {
    Canvas& canvas = MakeCanvas();
    auto& line = GameObject::Create("trail", &canvas.gameObject()).AddComponent<LineRenderer>();
    line.useWorldSpace = true;
    line.startWidth = line.endWidth = 10;
    line.widthMultiplier = 2;
    // Builds a new mesh on each call and returns its bounds and vertex count. With no vertices the
    // start values remain and the bounds mean nothing; only the count is usable then.
    auto bounds = [&line] {
        Mesh mesh;
        line.PopulateMesh(mesh, Color::white());
        Rect r{1e9f, 1e9f, -2e9f, -2e9f};
        float maxX = -1e9f, maxY = -1e9f;
        for (const Vertex& v : mesh.vertices) {
            r.x = std::min(r.x, v.position.x);
            r.y = std::min(r.y, v.position.y);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
        r.width = maxX - r.x;
        r.height = maxY - r.y;
        return std::pair{r, mesh.vertices.size()};
    };
    line.SetPositions({{0, 0, 0}, {100, 0, 0}});
    auto [square, squareVertices] = bounds();
    EXPECT_FLOAT_EQ(square.x, 0) << "square ends stop at their points";
    // The width of 10 times the multiplier of 2 gives 20, so half a width is 10 in the checks
    // below.
    EXPECT_FLOAT_EQ(square.height, 20) << "the multiplier scales the width";
    line.numCapVertices = 8;
    auto [round, roundVertices] = bounds();
    // The rounding is a fan of corners, so its reach is half a width to within a corner's cut.
    EXPECT_NEAR(round.x, -10, 0.5f);
    // The length of 100 plus 10 at each end.
    EXPECT_NEAR(round.width, 120, 0.5f);
    EXPECT_GT(roundVertices, squareVertices);

    // Two equal points have no direction and no length, so whatever is drawn comes from the round
    // ends alone.
    line.SetPositions({{50, 50, 0}, {50, 50, 0}});
    auto [dot, dotVertices] = bounds();
    EXPECT_NEAR(dot.width, 20, 0.5f);
    EXPECT_NEAR(dot.height, 20, 0.5f);
    line.numCapVertices = 0;
    EXPECT_EQ(bounds().second, 0u) << "without round ends a point draws nothing";
}

TEST_F(FxTest, AnOverlapEntersOncePerPairAndInactiveObjectsNeverTouch) {
    GameObject& token = Make("Token");
    token.AddComponent<CircleCollider2D>().radius = 10;
    auto& log = token.AddComponent<TriggerLog>();
    GameObject& first = Make("Enemy");
    first.AddComponent<CircleCollider2D>().radius = 10;
    first.SetActive(false);
    GameObject& second = Make("Shot");
    second.AddComponent<CircleCollider2D>().radius = 10;
    second.transform().localPosition = {4, 0, 0};
    // The shot is 4 away with radii of 10 + 10, so it touches from the first frame; the enemy
    // shares the token's place and is kept out only by being inactive.
    Step(5);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Shot"})) << "an inactive enemy never fires";

    first.SetActive(true);
    Step(5);
    // Activating the enemy adds its own enter, while the shot's contact goes on and is not
    // reported again.
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Shot", "enter Enemy"}));
    token.SetActive(false);
    first.transform().localPosition = {1, 0, 0};
    Step(3);
    // The size stays at two, so the token is not told of an exit either when it is switched off
    // during contact.
    EXPECT_EQ(log.events.size(), 2u) << "an inactive token hears nothing";
}

}  // namespace
}  // namespace engine
