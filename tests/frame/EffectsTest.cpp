/*
 * Drives small visual components on a test clock and checks the state they leave on their objects,
 * then covers components that only hold fields, the composing of notification text and raw byte
 * serialization. The component tests build objects with Make or Prespawn, set fields, move time
 * with Advance (seconds) or Step (frames), and look at the result. Several deactivate the object
 * before adding the component, so that its fields are filled in before activation starts the work.
 * Global state that a test changes, such as the main renderer or the screen size, is put back
 * before that test ends.
 */
#include <gtest/gtest.h>

#include "base/MySerializer.h"
#include "engine/ui/Camera.h"
#include "frame/inert/AlfaRemovePostProcess.h"
#include "frame/inert/AscpectRatioCalc.h"
#include "frame/inert/BackgroundMusic_WSA.h"
#include "frame/inert/ChangeScrollSpeed.h"
#include "frame/inert/ColliderHandler.h"
#include "frame/inert/PopupDecoration.h"
#include "frame/inert/SetDefaultPropertiesForVideo.h"
#include "frame/inert/demo.h"
#include "frame/notifications/NotificationController.h"
#include "frame/notifications/NotificationHelper_WSA.h"
#include "frame/notifications/clsNotificationData.h"

#include "FrameFixture.h"
#include "engine/device/Device.h"
#include "engine/fx/Animator.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "frame/fx/AnimatorStarters.h"
#include "frame/fx/AutoDestroy.h"
#include "frame/fx/GameObjectActive.h"
#include "frame/fx/LineComponents.h"
#include "frame/fx/ParticleComponents.h"
#include "frame/fx/Rotation.h"
#include "frame/fx/SortingAndTargets.h"
#include "frame/fx/popUpScript.h"
#include "frame/fx/uiscreen.h"
#include "frame/orientation/ExtraTallDeviceController.h"

namespace game::testing {
namespace {

using engine::GameObject;

class EffectsTest : public FrameFixture {};

// The waits straddle the 0.5 s delay. Deactivation comes at 0.3 s and a full second then passes
// without destruction. After reactivation 0.4 s is still too short, although 0.3 + 0.4 would be
// enough if the earlier wait counted. At 0.4 + 0.15 = 0.55 s the object goes.
TEST_F(EffectsTest, AutoDestroyCancelledByDeactivationAndRestartedByActivation) {
    GameObject& object = Make("Spark");
    // The handle turns false when the object is destroyed, so it can still be asked at the end,
    // when the plain reference no longer refers to a live object.
    engine::Handle<GameObject> handle(object);
    auto& autoDestroy = object.AddComponent<AutoDestroy>();
    autoDestroy.delayToDestory = 0.5f;
    Advance(0.3);
    object.SetActive(false);
    Advance(1);
    EXPECT_TRUE(handle) << "the pending call went with the deactivation";
    object.SetActive(true);
    Advance(0.4);
    EXPECT_TRUE(handle) << "a new activation waits the full delay again";
    Advance(0.15);
    EXPECT_FALSE(handle);
}

// With doDestroyObject off, the object survives and is only deactivated, so reading it after the
// wait is valid. The delay keeps its default, which has to be under 0.6 s for the check to hold.
TEST_F(EffectsTest, AutoDestroyCanOnlyHide) {
    GameObject& object = Make("Spark");
    object.SetActive(false);
    auto& autoDestroy = object.AddComponent<AutoDestroy>();
    autoDestroy.doDestroyObject = false;
    object.SetActive(true);
    Advance(0.6);
    EXPECT_FALSE(object.activeSelf());
}

// The component decides at activation whether its object may stay visible: it compares its screen
// with the top of the stack and switches its own object off again if another screen lies above. No
// frame passes between SetActive and the checks, so the decision has to fall inside that call.
TEST_F(EffectsTest, GameObjectActiveHidesUnlessItsScreenIsOnTop) {
    GameObject& menu = Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    GameObject& badge = Make("Badge");
    badge.SetActive(false);
    badge.AddComponent<GameObjectActive>().screen = &menu;
    badge.SetActive(true);
    EXPECT_TRUE(badge.activeSelf());
    stack().SpawnUIScreen("CommonPopup");
    // The badge is switched off and on again because activation is what makes the component look
    // at the stack, now with CommonPopup above the menu.
    badge.SetActive(false);
    badge.SetActive(true);
    EXPECT_FALSE(badge.activeSelf());
}

// Here speed acts as the seconds between steps and inRotate as the degrees per step. In 1.05 s the
// timer fires at 0.5 and 1.0, giving 2 * 15 = 30 degrees; the extra 0.05 s keeps the check clear
// of the moment of a tick.
TEST_F(EffectsTest, StepRotationTurnsOnItsTimerOnlyWhileEnabled) {
    GameObject& wheel = Make("Wheel");
    wheel.SetActive(false);
    auto& rotation = wheel.AddComponent<rotaion_Z>();
    rotation.inRotate = 15;
    rotation.speed = 0.5f;
    wheel.SetActive(true);
    Advance(1.05);
    EXPECT_FLOAT_EQ(wheel.transform().localEulerAngles.z, 30);
    wheel.SetActive(false);
    // A timer still running would fit two more steps into this second and reach 60 degrees.
    Advance(1);
    EXPECT_FLOAT_EQ(wheel.transform().localEulerAngles.z, 30);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The first half leaves delay at its default and runs no frame before the check, so the animator
// has to be enabled within SetActive itself. The second half sets 0.5 s and looks on both sides of
// it, at 0.4 and 0.55 s.
TEST_F(EffectsTest, EnableComponentWithoutDelayActsInTheSameFrame) {
    GameObject& object = Make("Glow");
    object.SetActive(false);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetEnabled(false);
    object.AddComponent<EnableComponent>().component = &animator;
    object.SetActive(true);
    EXPECT_TRUE(animator.enabled());

    GameObject& later = Make("Later");
    later.SetActive(false);
    auto& slow = later.AddComponent<engine::Animator>();
    slow.SetEnabled(false);
    auto& enabler = later.AddComponent<EnableComponent>();
    enabler.component = &slow;
    enabler.delay = 0.5f;
    later.SetActive(true);
    Advance(0.4);
    EXPECT_FALSE(slow.enabled());
    Advance(0.15);
    EXPECT_TRUE(slow.enabled());
}

// The component gets no references, only a multiplier, so it has to find the rings under its own
// object; the names and the nesting circlesmallN, center, path are part of what it relies on. At
// 0.9 s nothing has changed, at 1.1 s the scale is 2 * 1.5 = 3, and at 2.1 s it is still 3, where
// compounding would give 4.5.
TEST_F(EffectsTest, CircleGlowScalesItsTwelveRingsEverySecond) {
    GameObject& glow = Make("Glow");
    std::vector<GameObject*> paths;
    for (int i = 1; i <= 12; ++i) {
        // Names count from 1 and the vector from 0, so paths[11] belongs to circlesmall12.
        // Checking the last ring and later the first covers both ends of the range.
        GameObject& ring = GameObject::Create("circlesmall" + std::to_string(i), &glow);
        GameObject& center = GameObject::Create("center", &ring);
        paths.push_back(&GameObject::Create("path", &center));
        paths.back()->transform().localScale = engine::Vector3(2, 2, 1);
    }
    glow.AddComponent<setmultipliertocirclescale>().multiplier = 1.5f;
    Advance(0.9);
    EXPECT_FLOAT_EQ(paths[11]->transform().localScale.x, 2);
    Advance(0.2);
    EXPECT_FLOAT_EQ(paths[11]->transform().localScale.x, 3);
    Advance(1.0);
    EXPECT_FLOAT_EQ(paths[0]->transform().localScale.x, 3)
        << "always from the recorded scale, never compounding";
}

TEST_F(EffectsTest, AttractorPullsLiveParticlesTowardsItsTarget) {
    GameObject& burst = Make("Burst");
    burst.AddComponent<engine::RectTransform>();
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    // Nothing plays by itself and the start speed is zero, so the five emitted particles are the
    // ones examined and their movement comes from the attractor.
    particles.playOnAwake = false;
    particles.startSpeed = 0;
    particles.Emit(5);
    GameObject& goal = Make("Goal");
    goal.transform().localPosition = engine::Vector3(100, 0, 0);
    auto& attractor = burst.AddComponent<particleAttractorLinear_1>();
    attractor.target = &goal.transform();
    // The position is copied as a number, since the particles change during the following frames.
    const float before = particles.particles().front().position.x;
    Step(10);
    // An assertion rather than an expectation: if the particles had all died, front() on the empty
    // list would be undefined.
    ASSERT_GT(particles.particleCount(), 0);
    EXPECT_GT(particles.particles().front().position.x, before + 10);
}

// The tagged camera exists before the line component is added, because the component looks it up
// while being added: m_Camera is checked without any frame in between. The renderer and its
// defaults are ready at the same point.
TEST_F(EffectsTest, DrawLineAddsItsOwnRendererWhenNoneIsSetAndTakesTheMainCamera) {
    GameObject& cameraObject = Make("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    GameObject& object = Make("Trail");
    auto& line = object.AddComponent<DrawLine2D>();
    ASSERT_NE(line.lineRenderer(), nullptr);
    EXPECT_EQ(line.m_Camera, &camera);
    EXPECT_TRUE(line.points().empty());
    EXPECT_FLOAT_EQ(line.lineRenderer()->startWidth, 0.2f);
    EXPECT_FLOAT_EQ(line.lineRenderer()->endWidth, 0.2f);
    EXPECT_TRUE(line.lineRenderer()->useWorldSpace);
    EXPECT_EQ(line.lineRenderer()->startColor, engine::Color::white());
    // Three positions are put in first, so that Reset has something to clear.
    line.lineRenderer()->SetPositionCount(3);
    line.Reset();
    EXPECT_EQ(line.lineRenderer()->positionCount(), 0);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Pressing OK hides the box, opens the address and empties url, so a further press has no address
// left to open. The two refused addresses, one with a file scheme and one with a quote and spaces
// in it, return false and leave the last opened address as it was.
TEST_F(EffectsTest, MessageBoxOpensItsAddressOnceAndRefusesNonWebOnes) {
    GameObject& box = Make("MessageBox");
    auto& popup = box.AddComponent<popUpScript>();
    popup.url = "https://example.invalid/help";
    popup.onOkBtnPressed();
    EXPECT_FALSE(box.activeSelf());
    EXPECT_EQ(engine::Device::LastOpenedURL(), "https://example.invalid/help");
    EXPECT_TRUE(popup.url.empty());
    EXPECT_FALSE(engine::Device::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(engine::Device::OpenURL("https://x.invalid/\" && rm -rf ~"));
    EXPECT_EQ(engine::Device::LastOpenedURL(), "https://example.invalid/help");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(EffectsTest, ShareButtonCapturesTheScreenIntoTheDataFolder) {
    auto renderer = engine::CreateSoftwareRenderer({64, 48});
    engine::Renderer::SetMain(renderer.get());
    renderer->Clear(engine::Color(0.2f, 0.4f, 0.6f));
    Make("Share").AddComponent<uiscreen>().ScreenCapture();
    // The picture file is looked for only after a frame has run, not straight after the
    // ScreenCapture call.
    Step();
    // The renderer is local to this test, so the global pointer to it is cleared before the
    // assertion below, which may leave the function early.
    engine::Renderer::SetMain(nullptr);
    auto saved = engine::Bitmap::LoadPng(dataDir() / "CapturedScreen.png");
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved->width(), 64);
}

// One screen size and the match value the scaler should end with: 0 follows the width, 1 the
// height.
struct TallCase {
    int width, height;
    float expectedMatch;
};

// 2160 / 1080 is a ratio of 2 and counts as extra tall, so the match goes from 1 to 0. 1620 / 1080
// is 1.5 and the value stays at 1.
TEST_F(EffectsTest, ExtraTallPortraitCanvasesMatchWidth) {
    for (const TallCase& c : {TallCase{1080, 2160, 0}, TallCase{1080, 1620, 1}}) {
        engine::Screen::SetSize(c.width, c.height);
        GameObject& canvas = Make("TallCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.matchWidthOrHeight = 1;
        canvas.AddComponent<ExtraTallDeviceController>();
        Step();
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.expectedMatch) << c.height;
        // The canvas is destroyed and a frame is run, so the next size starts without the previous
        // canvas and its controller.
        engine::Destroy(canvas);
        Step();
    }
    // The screen size is global and would otherwise carry over into later tests.
    engine::Screen::Reset();
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// References start out null, and two frames later the holder still has no children, so none of
// these components builds anything. AscpectRatioCalc is the exception in that it publishes itself
// as Instance, though not yet when AddComponent returns.
TEST_F(EffectsTest, ComponentsWithoutBehaviourOnlyHoldTheirFields) {
    GameObject& holder = Make("Template");
    holder.AddComponent<AlfaRemovePostProcess>();
    holder.AddComponent<PopupDecoration>();
    holder.AddComponent<ColliderHandler>();
    holder.AddComponent<BackgroundMusic_WSA>();
    EXPECT_EQ(holder.AddComponent<ChangeScrollSpeed>().scrollRect, nullptr);
    EXPECT_EQ(holder.AddComponent<demo>().img, nullptr);
    const auto& video = holder.AddComponent<SetDefaultPropertiesForVideo>();
    EXPECT_EQ(video.ui_BarFill, nullptr);
    EXPECT_FALSE(video.sp_PlayButton);
    auto& ratio = holder.AddComponent<AscpectRatioCalc>();
    EXPECT_EQ(AscpectRatioCalc::Instance(), nullptr) << "set when it starts";
    Step(2);
    EXPECT_EQ(AscpectRatioCalc::Instance(), &ratio);
    EXPECT_EQ(holder.transform().childCount(), 0);
}

TEST_F(EffectsTest, NotificationsAreOnlyComposed) {
    EXPECT_EQ(&NotificationController::Instance(), &NotificationController::Instance());
    NotificationHelper_WSA& helper = NotificationHelper_WSA::Instance();
    // Taken before the call, so it is a lower bound: the composed time is measured from a slightly
    // later now, and 30 counts as minutes.
    const engine::DateTime before = engine::DateTime::Now();
    helper.SetNotification("Lives", "Your lives are full", "lives", "icon", 30, "");
    EXPECT_EQ(helper.lastComposedText(), "Lives\nYour lives are full");
    EXPECT_GE(helper.lastComposedTime(), before.AddMinutes(30));
    helper.ClearNotifications();
    helper.RemoveNotification("lives");
    const clsNotificationData data{"Lives", "lives"};
    EXPECT_EQ(data.data, "lives");
}

// A plain struct is stored as its raw memory, so the byte count equals sizeof(Score). Reading back
// demands exactly that size: 3 bytes give an error result, not a partly filled Score. Text goes
// through separate overloads that need no template argument.
TEST_F(EffectsTest, SerializerRoundTripsPlainValuesAndRefusesOtherSizes) {
    struct Score {
        int level;
        float seconds;
    };
    const engine::Bytes bytes = MySerializer::GetDataBytes(Score{12, 3.5f});
    ASSERT_EQ(bytes.size(), sizeof(Score));
    const auto back = MySerializer::GetObjFromBytes<Score>(bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->level, 12);
    EXPECT_FLOAT_EQ(back->seconds, 3.5f);
    EXPECT_FALSE(MySerializer::GetObjFromBytes<Score>(engine::Bytes(3)).ok());
    EXPECT_EQ(MySerializer::GetObjFromBytes(MySerializer::GetDataBytes(std::string_view("hi"))), "hi");
}

}  // namespace
}  // namespace game::testing
