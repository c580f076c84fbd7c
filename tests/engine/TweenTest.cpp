/*
 * Checks the easing curves and the tween engine by running app time forward and comparing what the
 * properties hold. A test makes objects through the fixture, starts tweens with shortcuts such as
 * DOLocalMoveX, chains options onto them, then calls Advance and reads the result. Callbacks
 * capture test locals by reference, so a tween has to finish or be killed before those locals go
 * away. Time::timeScale is shared by the whole app, and the tests that stop it set it back to 1.
 * Values read in mid-flight get a tolerance, because a frame rarely lands on the exact moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"

namespace engine {
namespace {

using testing::ExpectNear;

class TweenTest : public testing::UiFixture {
protected:
    // Two calls in one test give two separate objects, although both carry the name Mover.
    Transform& MakeMover() { return Make("Mover").transform(); }
};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// The expected values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
// 0.125, and InSine at a third is 1 - cos(30 degrees) = 0.133975. InBounce mirrors OutBounce, so
// their values at 0.5 add up to 1.
TEST(EaseTest, CurvesHitTheirKnownValues) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 1.0f / 3, 0.133975f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Walks the enum by number, so it relies on the values running from 0 without gaps. A curve
    // placed after InOutBounce would not be covered here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-4f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-4f) << e;
    }
    // Back overshoots past the end (out) and before the start (in); elastic overshoots too.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    // An In curve is its Out curve turned round, 1 - Out(1 - t). That is why 0.3 here pairs with
    // 0.7 above, and 0.15 with 0.85 below.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InElastic, 0.85f), 0.0f);
}

TEST_F(TweenTest, DelayReadsTheStartValueLateAndCallbacksComeInOrder) {
    Transform& t = MakeMover();
    std::vector<std::string> calls;
    int updates = 0;
    DOLocalMoveX(t, 100, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { calls.push_back("start at " + std::to_string(static_cast<int>(t.localPosition.x))); })
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { calls.push_back("complete"); });
    Advance(0.25);
    t.localPosition.x = 50;  // moved during the delay: the tween starts from here
    // Uses up the remaining 0.25 s of delay and then half of the one-second tween. From 50 to 100
    // that gives 75; a start value read at creation would have given 50.
    Advance(0.25 + 0.5);
    EXPECT_NEAR(t.localPosition.x, 75, 1.0f);
    Advance(0.6);
    // Exact, unlike the check before it: the last update sets the end value itself and does not
    // run past it.
    EXPECT_FLOAT_EQ(t.localPosition.x, 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"start at 50", "complete"}));
    // OnUpdate runs frame by frame while the tween moves, so one second must bring at least 55
    // calls.
    EXPECT_GE(updates, 55);
    // A finished tween leaves the active list without a Kill.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

struct LoopCase {
    const char* what;
    int loops;
    LoopType type;
    // Seconds to advance. Laps last one second, so this is also the number of laps run: 1.25 with
    // Yoyo is a quarter of the way back from 10, which is 7.5.
    double at;
    float expected;
};

TEST_F(TweenTest, LoopsRestartOrRunBackAndForth) {
    const LoopCase cases[] = {
        {"restart, second lap half-way", 3, LoopType::Restart, 1.5, 5},
        {"restart, after the last lap", 3, LoopType::Restart, 3.5, 10},
        {"yoyo, on the way back", 2, LoopType::Yoyo, 1.25, 7.5f},
        {"yoyo, after two laps it is home", 2, LoopType::Yoyo, 2.5, 0},
        {"yoyo, three laps end at the far side", 3, LoopType::Yoyo, 3.5, 10},
        {"forever keeps going", -1, LoopType::Restart, 10.25, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& t = MakeMover();
        int steps = 0, completes = 0;
        DOLocalMoveX(t, 10, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Advance(c.at);
        EXPECT_NEAR(t.localPosition.x, c.expected, 0.2f);
        // Only cases that have run out can be counted exactly. A step is reported for each lap,
        // the last one included, but completion comes once for the whole tween.
        if (c.loops > 0 && c.at > c.loops) {
            EXPECT_EQ(steps, c.loops);
            EXPECT_EQ(completes, 1);
        }
        // The endless case is still running here, and its callbacks refer to steps and completes,
        // which end with this round of the loop.
        Tweens::KillAll();
    }
}

// With SetSpeedBased the third argument is units per second instead of seconds. The distance to
// 30, 40 is 50 units, so the tween takes 2 seconds.
TEST_F(TweenTest, SpeedBasedTakesItsTimeFromTheDistance) {
    Transform& t = MakeMover();
    bool done = false;
    DOLocalMove(t, {30, 40, 0}, 25.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Advance(1.0);  // 50 units at 25 per second: half-way
    ExpectNear(t.localPosition.xy(), {15, 20}, 0.5f);
    EXPECT_FALSE(done);
    Advance(1.05);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    Transform& t = MakeMover();
    t.localEulerAngles.z = 350;
    // From 350 to 10 the short way is 20 degrees forward, not 340 back. The angle therefore passes
    // 360 at half-way and is left at 370 instead of being wrapped to 10.
    DORotate(t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_NEAR(t.localEulerAngles.z, 360, 0.5f);
    Advance(0.6);
    EXPECT_NEAR(t.localEulerAngles.z, 370, 0.01f);  // 10 degrees, one turn on

    Transform& u = MakeMover();
    u.localEulerAngles.z = 350;
    // FastBeyond360 takes the numbers as they stand, so the angle runs down from 350 to 10 and is
    // at 180 half-way.
    DOLocalRotate(u, {0, 0, 10}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_NEAR(u.localEulerAngles.z, 180, 0.5f);
}

TEST_F(TweenTest, KillsByIdOrTargetWithOrWithoutCompletion) {
    Transform& a = MakeMover();
    Transform& b = MakeMover();
    int completedA = 0, completedB = 0;
    DOLocalMoveX(a, 10, 1).SetId("slide").OnComplete([&] { ++completedA; });
    DOScale(b, 3, 1).OnComplete([&] { ++completedB; });
    DOLocalMoveY(b, 5, 1);
    Advance(0.1);
    EXPECT_TRUE(Tweens::IsTweening("slide"));
    EXPECT_TRUE(Tweens::IsTweening(b));

    // Without the completion flag the tween stops where it is: no OnComplete, and x stays short of
    // 10.
    EXPECT_EQ(Tweens::Kill("slide"), 1);
    EXPECT_EQ(completedA, 0);
    EXPECT_LT(a.localPosition.x, 10);

    EXPECT_EQ(DOKill(b, true), 2);  // jumps both to their ends
    EXPECT_EQ(completedB, 1);
    EXPECT_FLOAT_EQ(b.localScale.x, 3);
    EXPECT_FLOAT_EQ(b.localPosition.y, 5);
    EXPECT_FALSE(Tweens::IsTweening(b));
    Advance(1);
    // Completing through the kill has used up the callback; further frames must not call it again.
    EXPECT_EQ(completedB, 1);

    // Killing by the object stops the tweens of all its components.
    auto& image = Make("Icon").AddComponent<Image>();
    // The fade is started on the Image and the scale on its transform, yet both count under the
    // one game object.
    DOFade(image, 0, 1);
    DOScale(image.transform(), 2, 1);
    EXPECT_EQ(Tweens::Kill(image.gameObject()), 2);
}

TEST_F(TweenTest, TweensOfADestroyedObjectStopWithoutTouchingIt) {
    Canvas& canvas = MakeCanvas();
    GameObject& window = GameObject::Create("Window", &canvas.gameObject());
    auto& image = window.AddComponent<Image>();
    int calls = 0;
    DOFade(image, 0, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    DOScale(window.transform(), 0.3f, 1).OnComplete([&] { ++calls; });
    // The cast is unchecked, so the window's transform must already be a RectTransform. This tween
    // is still in its delay when the window goes, so its OnStart must not come later either.
    DOSizeDelta(static_cast<RectTransform&>(window.transform()), {5, 5}, 1).SetDelay(0.5f).OnStart([&] {
        ++calls;
    });
    Advance(0.1);
    Destroy(window);
    Step();  // the object goes at the end of this frame
    // Read after the Step, so calls made during the window's last frame are already counted in and
    // only later ones would fail the test.
    const int before = calls;
    Advance(2);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Find("Canvas/Window"), nullptr);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped) {
    Transform& game = MakeMover();
    Transform& real = MakeMover();
    DOLocalMoveX(game, 10, 1).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time; the other one follows timeScale and does not
    // move at all while that is 0.
    DOLocalMoveX(real, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0;
    Advance(0.5);
    EXPECT_FLOAT_EQ(game.localPosition.x, 0);
    EXPECT_NEAR(real.localPosition.x, 5, 0.2f);
    Time::timeScale = 1;
    Advance(0.5);
    EXPECT_NEAR(game.localPosition.x, 5, 0.2f);
    // Two half seconds of real time have passed, so this tween is at its end while the game-time
    // one is only half-way.
    EXPECT_FLOAT_EQ(real.localPosition.x, 10);
}

TEST_F(TweenTest, CrossFadeAlphaFadesOnItsOwnClock) {
    Canvas& canvas = MakeCanvas();
    auto& dim = GameObject::Create("BlackBg", &canvas.gameObject()).AddComponent<Image>();
    // A duration of 0 takes effect at once, with no frame in between.
    dim.CrossFadeAlpha(0, 0, true);
    EXPECT_FLOAT_EQ(dim.crossFadeAlpha(), 0);
    dim.CrossFadeAlpha(1, 0.3f, true);
    Time::timeScale = 0;  // real time: fades while the game is paused
    Advance(0.15);
    EXPECT_NEAR(dim.crossFadeAlpha(), 0.5f, 0.06f);
    Advance(0.2);
    EXPECT_FLOAT_EQ(dim.crossFadeAlpha(), 1);
    EXPECT_FLOAT_EQ(dim.color.a, 1);  // the colour itself is left alone
    Time::timeScale = 1;
}

TEST_F(TweenTest, PathPassesEveryWaypointAndReportsEach) {
    Transform& t = MakeMover();
    const std::vector<Vector3> points{{100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    std::vector<int> reached;
    std::vector<Vector2> seen;
    DOPath(t, points, 1.0f).SetEase(Ease::Linear).OnWaypointChange([&](int index) {
        reached.push_back(index);
        seen.push_back(t.position().xy());
    });
    Advance(1.05);
    // Three points give four reports: index 0 is the starting position, so points[i] is reported
    // as i + 1.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    ExpectNear(t.position().xy(), {0, 100});
    // Each report comes in the frame the token is at (or just past) that waypoint.
    ExpectNear(seen[1], {100, 0}, 12);
    ExpectNear(seen[2], {100, 100}, 12);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    Transform& t = MakeMover();
    t.localPosition = {50, 50, 0};
    float furthest = 0;
    DOShakePosition(t, 0.5f, 8).OnUpdate([&] {
        furthest = std::max(furthest, Vector3::Distance(t.localPosition, {50, 50, 0}));
    });
    Advance(0.6);
    EXPECT_GT(furthest, 1.0f);
    // The strength limits each axis by itself. With x and y both at 8 the distance is the
    // diagonal, 8 * sqrt(2), or about 11.3.
    EXPECT_LE(furthest, 8.0f * std::sqrt(2.0f) + 1e-3f);
    ExpectNear(t.localPosition.xy(), {50, 50});
}

TEST_F(TweenTest, ShortcutsDriveTheirProperties) {
    Canvas& canvas = MakeCanvas();
    GameObject& object = GameObject::Create("Thing", &canvas.gameObject());
    auto& image = object.AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillAmount = 0;
    auto& group = object.AddComponent<CanvasGroup>();
    group.alpha = 0;
    auto& rt = static_cast<RectTransform&>(object.transform());
    float value = 0;
    DOFillAmount(image, 1, 0.5f);
    DOFade(group, 1, 0.5f);
    // This fade and the colour tween below both write the image's alpha. They end at the same
    // 0.25, so the result does not depend on which runs last.
    DOFade(image, 0.25f, 0.5f);
    DOColor(image, Color(1, 0, 0, 0.25f), 0.5f);
    DOAnchorPosY(rt, 40, 0.5f);
    Transform& other = Make("Other").transform();
    other.localPosition = {1, 2, 0};
    // The offset is added to the current place, so the move starts at 101, 202 and ends at 1, 2.
    DOMove(other, {100, 200, 0}, 0.5f).From().SetRelative();  // from 100, 200 further on back to here
    TweenValue(1000, 0, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Advance(0.25);
    EXPECT_NEAR(value, 500, 20);
    EXPECT_GT(other.localPosition.x, 1);
    Advance(0.3);
    EXPECT_FLOAT_EQ(image.fillAmount, 1);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);
    EXPECT_FLOAT_EQ(image.color.g, 0);
    EXPECT_FLOAT_EQ(value, 0);
    // The rect is centred on 270, 480 at anchored position zero. The canvas scale is 1, so an
    // anchored y of 40 moves it by 40 pixels.
    ExpectNear(rt.worldRect().center(), {270, 480 + 40});
    ExpectNear(other.localPosition.xy(), {1, 2});
}

}  // namespace
}  // namespace engine
