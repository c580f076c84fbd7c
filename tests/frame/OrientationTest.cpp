// The orientation hub on the desktop: a resized window is a turned device.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/rotation/OrientationChangedTrigger.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game::testing {
namespace {

using engine::Screen;
constexpr auto Portrait = ScreenOrientation::Portrait;
// A window wider than it is tall is reported as LandscapeLeft, so that is the value the landscape
// checks compare with.
constexpr auto Landscape = ScreenOrientation::LandscapeLeft;

// Collects each orientation the detector announces in `events`, in order, so a test can check how
// many turns were raised as well as which ones. Time moves only through Advance() and Step(),
// which makes the poll times exact.
class OrientationTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Prefs::Reload();
        // Screen, device rotation and input gate are static state shared by all tests, so each
        // test starts from known values: a 1080 by 1920 portrait window and an open gate.
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        DeviceRotation::Reset();
        InputController::ResetGate();
        // Stands for consent already given. With 0 the detector does not release the rotation, and
        // the turning tests would see no landscape.
        engine::Prefs::SetInt("GDPRPopup", 1);
        changed_ = OrientationDetector::OnOrientationChanged.Subscribe(
            [this](ScreenOrientation o) { events.push_back(o); });
    }
    void TearDown() override {
        AppFixture::TearDown();
        // A window left in landscape or a held device orientation would otherwise carry over into
        // the next test.
        Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
    }

    // The detector as a scene places it: the game orientation is set before it wakes.
    OrientationDetector& PlaceDetector(GameOrientation game = GameOrientation::AutoRotation) {
        // The new component wakes only when this scope ends, on return, so SetGameOrientation()
        // comes first.
        engine::Runtime::ConstructionScope scope;
        auto& detector = Make("OrientationDetector").AddComponent<OrientationDetector>();
        detector.SetGameOrientation(game);
        return detector;
    }
    // Past the first poll at 2 s.
    OrientationDetector& PlaceAndSettle(GameOrientation game = GameOrientation::AutoRotation) {
        OrientationDetector& detector = PlaceDetector(game);
        // The first poll comes at 2 s, and the extra 0.05 s makes sure it has run. It finds the
        // screen unturned, so `events` is still empty afterwards.
        Advance(2.05);
        return detector;
    }

    std::vector<ScreenOrientation> events;

private:
    engine::Subscription changed_;
};

TEST_F(OrientationTest, ResizingTheWindowTurnsTheScreenWithinAPoll) {
    OrientationDetector& detector = PlaceAndSettle();
    EXPECT_TRUE(events.empty());
    Screen::SetSize(1920, 1080);
    // Long enough for one more poll after the resize, which is what notices the turn.
    Advance(0.21);
    EXPECT_EQ(events, (std::vector{Landscape}));
    EXPECT_EQ(detector.currentOrientation, Landscape);
    Advance(1);
    EXPECT_EQ(events.size(), 1u) << "one turn, one event";
    Screen::SetSize(1080, 1920);
    Advance(0.21);
    EXPECT_EQ(events, (std::vector{Landscape, Portrait}));
}

TEST_F(OrientationTest, TheFirstPollWaitsTwoSeconds) {
    PlaceDetector();
    Screen::SetSize(1920, 1080);
    Advance(1.9);
    EXPECT_TRUE(events.empty());
    // 1.9 + 0.15 = 2.05 s, just past the first poll. The resize made during the wait is not lost;
    // that poll reports it.
    Advance(0.15);
    EXPECT_EQ(events, (std::vector{Landscape}));
}

TEST_F(OrientationTest, ATurnDuringAnInputBlockWaitsForTheBlockToEnd) {
    OrientationDetector& detector = PlaceAndSettle();
    // Blocking input locks the orientation too. The delay is a hair over 0.5 s, so the lock still
    // holds after the 0.5 s advance below.
    InputController::Instance().DisableInputForDelay(0.5001f);
    ASSERT_TRUE(detector.isOrientationLocked);
    Screen::SetSize(1920, 1080);
    Advance(0.5);
    // The device turned, the screen did not: announced with the unchanged screen orientation.
    EXPECT_EQ(events, (std::vector{Portrait}));
    EXPECT_EQ(detector.currentOrientation, Portrait);
    // 0.95 s after the block began it is over, and a later poll turns the screen and raises a
    // second event.
    Advance(0.45);
    EXPECT_FALSE(detector.isOrientationLocked);
    EXPECT_EQ(events, (std::vector{Portrait, Landscape})) << "the screen follows once the block ended";
}

TEST_F(OrientationTest, AHardLockOutlastsOrdinaryUnlocks) {
    OrientationDetector& detector = PlaceAndSettle();
    // The argument asks for a hard lock, which only UnlockOrientation(true) lifts; the plain
    // unlock on the next line has no effect.
    detector.LockOrientation(true);
    detector.UnlockOrientation(false);
    EXPECT_TRUE(detector.isOrientationLocked);
    Screen::SetSize(1920, 1080);
    Advance(0.5);
    EXPECT_EQ(detector.currentOrientation, Portrait);
    detector.UnlockOrientation(true);
    EXPECT_FALSE(detector.isOrientationLocked);
    EXPECT_FALSE(detector.isHardLocked);
    // Unlocking does not turn the screen by itself. The next poll finds the window already in
    // landscape and follows it.
    Advance(0.25);
    EXPECT_EQ(detector.currentOrientation, Landscape);
}

TEST_F(OrientationTest, BeforeConsentTheRotationIsNeverReleased) {
    // Overrides the consent set by the fixture, and does so before the detector is placed.
    engine::Prefs::SetInt("GDPRPopup", 0);
    OrientationDetector& detector = PlaceAndSettle();
    Screen::SetSize(1920, 1080);
    Advance(1);
    EXPECT_EQ(detector.currentOrientation, Portrait);
    EXPECT_EQ(DeviceRotation::screenOrientation(), Portrait);
}

TEST_F(OrientationTest, OnlyAnAutoRotatingGamePollsAndLocks) {
    // Each pass ends by destroying its detector and restoring the portrait window, so the second
    // game orientation starts under the same conditions as the first.
    for (GameOrientation game : {GameOrientation::Portrait, GameOrientation::Landscape}) {
        OrientationDetector& detector = PlaceAndSettle(game);
        Screen::SetSize(1920, 1080);
        Advance(1);
        EXPECT_TRUE(events.empty());
        // A game with a fixed orientation never schedules the poll, so a resized window raises no
        // event.
        EXPECT_FALSE(detector.IsInvoking("CheckOrientation"));
        // Even a hard lock is ignored here, and neither flag is set.
        detector.LockOrientation(true);
        EXPECT_FALSE(detector.isOrientationLocked);
        EXPECT_FALSE(detector.isHardLocked);
        engine::DestroyImmediate(detector.gameObject());
        Screen::SetSize(1080, 1920);
    }
}

TEST_F(OrientationTest, DeviceTurnsThatKeepTheScreenShape) {
    OrientationDetector& detector = PlaceAndSettle();
    // Holds the device orientation independently of the window size, so the device can turn while
    // the screen keeps its shape.
    DeviceRotation::HoldDeviceOrientation(DeviceOrientation::FaceUp);
    Advance(0.5);
    EXPECT_TRUE(events.empty()) << "lying flat raises nothing";
    // The device value changes but the screen stays portrait. The event is still raised, carrying
    // the screen orientation, and the further polls within 0.5 s do not repeat it.
    DeviceRotation::HoldDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
    Advance(0.5);
    EXPECT_EQ(events, (std::vector{Portrait})) << "upside down: once, still portrait";
    EXPECT_EQ(detector.currentOrientationDevice, DeviceOrientation::PortraitUpsideDown);
}

TEST_F(OrientationTest, AspectFlagsFollowTheScreenRatio) {
    struct Case {
        int width, height;
        bool extraTall, bannerLong, bannerExtraLong;
    };
    // The ratio is the long side over the short one, so 2100x1000 counts as 2.1 although it is
    // landscape. Exactly 1.8 sets no flag, so that limit is exclusive; 2.0 and 2.05 set the first
    // two flags but not the third.
    const Case cases[] = {
        {1000, 2050, true, true, false},    // 2.05
        {1000, 1500, false, false, false},  // 1.5
        {1000, 1800, false, false, false},  // exactly 1.8
        {2100, 1000, true, true, true},     // 2.1, landscape
        {1000, 2000, true, true, false},    // exactly 2.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is set before the detector is placed, because the flags are worked out when it
        // starts. One Step() is enough; they do not wait for the poll at 2 s.
        Screen::SetSize(c.width, c.height);
        OrientationDetector& detector = PlaceDetector();
        Step();
        EXPECT_EQ(detector.isExtraTallResolutionDetected, c.extraTall);
        EXPECT_EQ(detector.isShowBannerLongDevice, c.bannerLong);
        EXPECT_EQ(detector.isShowBannerExtraLongDevice, c.bannerExtraLong);
        engine::DestroyImmediate(detector.gameObject());
    }
}

TEST_F(OrientationTest, AutoRotateSwitchedOffInTheBackgroundFixesTheNaturalOrientation) {
    OrientationDetector& detector = PlaceAndSettle();
    runtime().SetApplicationFocus(false);
    // Changed while the app has no focus, as a user would in the system settings. The detector
    // reads the setting again when focus returns.
    DeviceRotation::SetAutoRotationSetting(false);
    Screen::SetSize(1920, 1080);
    runtime().SetApplicationFocus(true);
    EXPECT_FALSE(detector.IsAutoRotationActivated);
    Advance(1);
    EXPECT_EQ(detector.currentOrientation, Portrait);
    EXPECT_EQ(DeviceRotation::screenOrientation(), Portrait);
    // The strongest unlock does not override the setting: the screen stays portrait although the
    // window is landscape.
    detector.UnlockOrientation(true);
    Advance(0.5);
    EXPECT_EQ(DeviceRotation::screenOrientation(), Portrait) << "no release while auto-rotate is off";

    DeviceRotation::SetAutoRotationSetting(true);
    // Regaining focus makes the detector notice that auto-rotate is on again. The window is still
    // 1920x1080, so the next poll turns the screen.
    runtime().SetApplicationFocus(true);
    Advance(0.25);
    EXPECT_EQ(detector.currentOrientation, Landscape);
}

TEST_F(OrientationTest, PauseAndFocusAreReRaised) {
    PlaceDetector();
    std::vector<bool> pauses, focuses;
    auto p = OrientationDetector::OnApplicationPauseEvent.Subscribe([&](bool v) { pauses.push_back(v); });
    auto f = OrientationDetector::OnApplicationFocusEvent.Subscribe([&](bool v) { focuses.push_back(v); });
    // Pause and focus are interleaved to show that each event carries its own flag, in order:
    // pause true then false, focus false then true.
    runtime().SetApplicationPause(true);
    runtime().SetApplicationFocus(false);
    runtime().SetApplicationPause(false);
    runtime().SetApplicationFocus(true);
    EXPECT_EQ(pauses, (std::vector{true, false}));
    EXPECT_EQ(focuses, (std::vector{false, true}));
}

class OrientationChangedTriggerTest : public OrientationTest {
protected:
    // A canvas with a scaler, carrying the trigger, and the screen stack's own canvas.
    engine::CanvasScaler& PlaceCanvases(GameOrientation game) {
        OrientationDetector& detector = PlaceDetector(game);
        (void)detector;
        engine::GameObject& ui = Make("UICanvas");
        ui.AddComponent<engine::RectTransform>();
        ui.AddComponent<engine::Canvas>();
        stackScaler = &ui.AddComponent<engine::CanvasScaler>();
        // The trigger on the popup canvas also adjusts the scaler of this canvas, which it reaches
        // through the stack manager.
        Make("StackManager").AddComponent<StackManager>().UICanvas = &ui;
        engine::GameObject& popup = Make("PopupCanvas");
        popup.AddComponent<engine::RectTransform>();
        popup.AddComponent<engine::Canvas>();
        auto& scaler = popup.AddComponent<engine::CanvasScaler>();
        popup.AddComponent<OrientationChangedTrigger>();
        // Lets the trigger apply its first match value, so callers can read the scaler straight
        // away.
        Step();
        return scaler;
    }
    // Points into the current UICanvas and dangles once that is destroyed; each PlaceCanvases()
    // call sets it again.
    engine::CanvasScaler* stackScaler = nullptr;
};

TEST_F(OrientationChangedTriggerTest, AutoRotatingCanvasMatchesByOrientationAndShape) {
    struct Case {
        int width, height;
        float match;
        engine::Vector2 stackReference;
    };
    // The shape matters as well as the orientation: 1920/1080 is about 1.78 and gives 1.0 in
    // portrait, while 2340/1080 is about 2.17 and gives 0. In landscape the same two shapes give
    // 0.7 and 0.77.
    const Case cases[] = {
        {1080, 1920, 1.0f, {640, 1136}},   // portrait
        {1080, 2340, 0.0f, {640, 1136}},   // tall portrait
        {1920, 1080, 0.7f, {640, 1136}},   // landscape: the stack keeps its reference
        {2340, 1080, 0.77f, {640, 1136}},  // wide landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        engine::CanvasScaler& scaler = PlaceCanvases(GameOrientation::AutoRotation);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
        EXPECT_EQ(stackScaler->referenceResolution.x, c.stackReference.x);
        EXPECT_EQ(stackScaler->referenceResolution.y, c.stackReference.y);
        // The next pass builds objects with the same names, so the old ones must be gone or Find()
        // could return a stale one.
        for (const char* name : {"OrientationDetector", "UICanvas", "StackManager", "PopupCanvas"}) {
            engine::DestroyImmediate(*Find(name));
        }
    }
}

TEST_F(OrientationChangedTriggerTest, TurningTheWindowRescalesTheCanvas) {
    engine::CanvasScaler& scaler = PlaceCanvases(GameOrientation::AutoRotation);
    // The window is turned only after the first poll, so each 0.25 s below is enough for the
    // detector to announce the turn and the trigger to rescale.
    Advance(2.05);
    Screen::SetSize(1920, 1080);
    Advance(0.25);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.7f);
    Screen::SetSize(1080, 1920);
    Advance(0.25);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1.0f);
}

TEST_F(OrientationChangedTriggerTest, FixedLandscapeGameGivesTheStackTheLandscapeReference) {
    engine::CanvasScaler& scaler = PlaceCanvases(GameOrientation::Landscape);
    // Starts from the portrait reference so that the swap to 1136 by 640 is visible.
    stackScaler->referenceResolution = {640, 1136};
    // Called directly, because a game with a fixed orientation does not poll and so raises no
    // event on a resize.
    Find("PopupCanvas")->GetComponent<OrientationChangedTrigger>()->OnOrientationChanged(Landscape);
    EXPECT_EQ(stackScaler->referenceResolution.x, 1136);
    EXPECT_EQ(stackScaler->referenceResolution.y, 640);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1.0f);
    // A portrait notice changes nothing for a landscape game.
    scaler.matchWidthOrHeight = 0.5f;
    // The match was first set to 0.5, a value the trigger gives in none of these cases, so any
    // write by the handler would show.
    Find("PopupCanvas")->GetComponent<OrientationChangedTrigger>()->OnOrientationChanged(Portrait);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.5f);
}

}  // namespace
}  // namespace game::testing
