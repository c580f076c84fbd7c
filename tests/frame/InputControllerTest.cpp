/*
 * Checks when the input gate is shut and opened again, and what the back key and button presses do
 * meanwhile. The gate's state is static while its timed reopening belongs to the controller
 * object, so several tests follow both through delays, deactivation and destruction. The gate also
 * locks screen rotation in the orientation detector, and the back key acts on the screen stack
 * built by the fixture.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/storage/Prefs.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

class InputControllerTest : public FrameFixture {
protected:
    // Fetched anew on each call, since one test destroys the controller and then needs its
    // replacement.
    InputController& gate() { return InputController::Instance(); }
};

struct DelayCase {
    float delay;
    double closedFor;
};

TEST_F(InputControllerTest, DelaysCountInRealTimeAndTheButtonDelayMeans07) {
    for (const DelayCase& c : {DelayCase{0.5001f, 0.7}, DelayCase{0.5f, 0.5}, DelayCase{1.0f, 1.0}}) {
        engine::Time::timeScale = 0;  // game time stopped: the gate still reopens
        gate().DisableInputForDelay(c.delay);
        Advance(c.closedFor - 0.05);
        EXPECT_FALSE(InputController::canInput()) << c.delay;
        Advance(0.1);
        EXPECT_TRUE(InputController::canInput()) << c.delay;
        // The time scale is global, so it is set back before the next case.
        engine::Time::timeScale = 1;
    }
}

TEST_F(InputControllerTest, ZeroDelayReopensInsideTheCall) {
    gate().DisableInputForDelay(0);
    EXPECT_TRUE(InputController::canInput());
}

// A timed block replaces an open-ended one and reopens after its second. In the reverse order the
// pending reopening is dropped, so the gate is still shut after 2 s and needs EnableInput.
TEST_F(InputControllerTest, TheLastCallWins) {
    gate().DisableInput(false);
    gate().DisableInputForDelay(1);
    Advance(1.05);
    EXPECT_TRUE(InputController::canInput());
    gate().DisableInputForDelay(1);
    gate().DisableInput(false);
    Advance(2);
    EXPECT_FALSE(InputController::canInput());
    gate().EnableInput(false);
    EXPECT_TRUE(InputController::canInput());
}

// The gate is static but its delayed reopening runs on the controller: a controller that goes away
// mid-delay (a scene change, a deactivated manager object) must not leave the game deaf for good.
TEST_F(InputControllerTest, AControllerThatGoesAwayMidDelayOpensTheGate) {
    engine::Prefs::SetInt("GDPRPopup", 1);
    auto& detector = OrientationDetector::Instance();
    detector.SetGameOrientation(GameOrientation::AutoRotation);
    // Deactivation goes first because that pass can switch the controller on again. The destroying
    // pass leaves none, and the next gate() call has to make a new one.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        InputController& controller = gate();
        controller.DisableInputForDelay(1);
        EXPECT_TRUE(detector.isOrientationLocked);
        Advance(0.2);
        if (destroy) {
            engine::Destroy(controller.gameObject());
        } else {
            controller.gameObject().SetActive(false);
        }
        Step();
        EXPECT_TRUE(InputController::canInput());
        EXPECT_FALSE(detector.isOrientationLocked);
        if (!destroy) {
            // An inactive controller could never run the delay, so it does not shut the gate at all.
            controller.DisableInputForDelay(1);
            EXPECT_TRUE(InputController::canInput());
            controller.gameObject().SetActive(true);
        }
    }
    // An explicit DisableInput belongs to its caller; the controller leaving does not undo it.
    gate().DisableInput(false);
    gate().gameObject().SetActive(false);
    EXPECT_FALSE(InputController::canInput());
    gate().gameObject().SetActive(true);
    gate().EnableInput(false);
    engine::Prefs::DeleteAll();
}

TEST_F(InputControllerTest, LoadingOverlayClosesTheGateAndTheBackKey) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    stack().SpawnUIScreen("CommonPopup");
    // The flag alone shuts the gate, with no DisableInput call, and the back key then leaves the
    // popup on the stack. It is static, so the test clears it at the end.
    InputController::isLoading = true;
    EXPECT_FALSE(InputController::canInput());
    gate().HandleBackKey();
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "CommonPopup"}));
    InputController::isLoading = false;
}

// The main menu is not closed by the back key: the first press puts the quit popup over it, and
// the second removes only that popup.
TEST_F(InputControllerTest, BackKeyOverMainMenuOpensQuitPopupAndAgainClosesIt) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    gate().HandleBackKey();
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "QuitGamePopup"}));
    gate().HandleBackKey();
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
}

TEST_F(InputControllerTest, BackKeyOverTheConsentPopupDoesNothing) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    stack().SpawnUIScreen("GDPRPopup");
    gate().HandleBackKey();
    // Any block from the first press has run out by now, so the second refusal is due to the popup
    // and not to a shut gate.
    Advance(1);
    gate().HandleBackKey();
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "GDPRPopup"}));
}

TEST_F(InputControllerTest, ButtonPressBlocksPlaysAndCallsByNameAfterTheDelay) {
    struct Panel : engine::Component {
        int done = 0;
        void Awake() override {
            // PressButton finds its target by this text, so the registered name and the name
            // passed to it must match exactly.
            RegisterMethod("OnOkButton", [this] { ++done; });
        }
    };
    auto& panel = Make("Panel").AddComponent<Panel>();
    auto& audio = engine::Audio::UseSilent();
    UIAudioController::Instance();
    EXPECT_TRUE(PressButton(panel, "OnOkButton"));
    EXPECT_FALSE(PressButton(panel, "OnOkButton")) << "a second tap while blocked is ignored";
    const auto taps = audio.CallsOf(engine::AudioCall::Kind::PlayOneShot);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].clip, "ButtonTapSound");
    Advance(0.19);
    EXPECT_EQ(panel.done, 0);
    Advance(0.02);
    EXPECT_EQ(panel.done, 1);
}

// The lock lasts as long as the block: 0.5001f holds the gate for 0.7 s, and after 0.75 s rotation
// is free again.
TEST_F(InputControllerTest, BlockedInputFreezesRotationUntilItReopens) {
    engine::Prefs::SetInt("GDPRPopup", 1);
    auto& detector = OrientationDetector::Instance();
    detector.SetGameOrientation(GameOrientation::AutoRotation);
    gate().DisableInputForDelay(0.5001f);
    EXPECT_TRUE(detector.isOrientationLocked);
    Advance(0.75);
    EXPECT_FALSE(detector.isOrientationLocked);
    engine::Prefs::DeleteAll();
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(InputControllerTest, EscapeIsTheBackKeyOncePerPress) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    engine::EventSystem::Get().InjectKeyDown(engine::KeyCode::Escape);
    // Three frames with the key held: were each frame to count as a press, the second would close
    // the popup again.
    Step(3);
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "QuitGamePopup"})) << "held down, it counts once";
    // The release needs a frame of its own before the next key down can count as a new press.
    engine::EventSystem::Get().InjectKeyUp(engine::KeyCode::Escape);
    Step();
    engine::EventSystem::Get().InjectKeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(StackNames(), (Names{"MainMenu"})) << "a second press closes the popup again";
}

}  // namespace
}  // namespace game::testing
