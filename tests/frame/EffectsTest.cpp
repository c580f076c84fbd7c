#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "frame/fx/AutoDestroy.h"
#include "frame/fx/GameObjectActive.h"
#include "frame/fx/Rotation.h"

namespace game::testing {
namespace {

using engine::GameObject;

class EffectsTest : public FrameFixture {};

TEST_F(EffectsTest, AutoDestroyCancelledByDeactivationAndRestartedByActivation) {
    GameObject& object = Make("Spark");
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

TEST_F(EffectsTest, AutoDestroyCanOnlyHide) {
    GameObject& object = Make("Spark");
    object.SetActive(false);
    auto& autoDestroy = object.AddComponent<AutoDestroy>();
    autoDestroy.doDestroyObject = false;
    object.SetActive(true);
    Advance(0.6);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(EffectsTest, GameObjectActiveHidesUnlessItsScreenIsOnTop) {
    GameObject& menu = Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    GameObject& badge = Make("Badge");
    badge.SetActive(false);
    badge.AddComponent<GameObjectActive>().screen = &menu;
    badge.SetActive(true);
    EXPECT_TRUE(badge.activeSelf());
    stack().SpawnUIScreen("CommonPopup");
    badge.SetActive(false);
    badge.SetActive(true);
    EXPECT_FALSE(badge.activeSelf());
}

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
    Advance(1);
    EXPECT_FLOAT_EQ(wheel.transform().localEulerAngles.z, 30);
}

}  // namespace
}  // namespace game::testing
