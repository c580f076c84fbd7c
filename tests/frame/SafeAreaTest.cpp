// Screen metrics and the safe area: insets, the camera viewport, the desktop's notch setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/StaticBannerAdsController.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Templates.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/desktop/DesktopScreenSettings.h"
#include "frame/orientation/DeviceRotation.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/orientation/ScreenManager.h"
#include "frame/orientation/iPhoneXSafeArea.h"
#include "frame/rotation/ScreenTest.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "startup/GameSetup.h"

namespace game::testing {
namespace {

using engine::Rect;
using engine::Screen;

// Checks the way from the safe area the screen reports to the insets, the camera viewport and at
// last a canvas clear of notch and chin. A test sets the size, then the safe area or the desktop's
// insets, and asks ScreenManager or lets a component pick the change up in the next frame.
// Rectangles have their origin at the lower left, and viewports are fractions of the screen, hence
// the float comparison field by field. Screen, rotation, ScreenManager and the desktop settings
// are static, so what one test sets would stay for the next without the fixture's resets.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class SafeAreaTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Screen::Reset();
        DeviceRotation::Reset();
        ScreenManager::Reset();
        InputController::ResetGate();
    }
    void TearDown() override {
        AppFixture::TearDown();
        // SetUp does not drop the desktop insets, so they have to go here. They go before the
        // screen is reset because, while in force, they shape the safe area that Screen reports.
        DesktopScreenSettings::Reset();
        Screen::Reset();
        DeviceRotation::Reset();
        ScreenManager::Reset();
    }
};

TEST_F(SafeAreaTest, InsetsOnEachSide) {
    // With no safe area given, the whole screen counts as safe, so each inset is 0 and the aspect
    // is unchanged at 1.
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(ScreenManager::GetSafeAreaLeft(), 0);
    EXPECT_EQ(ScreenManager::GetSafeAreaRight(), 0);
    EXPECT_EQ(ScreenManager::GetSafeAreaTop(), 0);
    EXPECT_EQ(ScreenManager::GetSafeAreaBottom(), 0);
    EXPECT_FLOAT_EQ(ScreenManager::GetChangedAspect(), 1);

    Screen::SetSafeArea({10, 60, 1050.6f, 2150.9f});  // 60 px below, 130 px above
    EXPECT_EQ(ScreenManager::GetScreenWidth(false), 1080);
    // Fractions are cut off, not rounded: 1050.6 gives 1050 and 2150.9 gives 2150.
    EXPECT_EQ(ScreenManager::GetScreenWidth(true), 1050);
    EXPECT_EQ(ScreenManager::GetScreenHeight(true), 2150);
    EXPECT_EQ(ScreenManager::GetSafeAreaLeft(), 10);
    // The far side is what remains after the cut width: 1080 - 10 - 1050 = 20, where the uncut
    // 1050.6 would leave 19.4. The height works the same way below: 2340 - 60 - 2150 = 130.
    EXPECT_EQ(ScreenManager::GetSafeAreaRight(), 20);
    // "Top" is the safe area's y, measured from the bottom edge; "bottom" the rest on the other side.
    EXPECT_EQ(ScreenManager::GetSafeAreaTop(), 60);
    EXPECT_EQ(ScreenManager::GetSafeAreaBottom(), 130);
}

TEST_F(SafeAreaTest, CameraViewportOfTheSafeArea) {
    struct Case {
        const char* name;
        int width, height;
        ScreenOrientation announced;
        Rect safe;
        // The safe area divided by the screen size. An area 2220 high starting at 60 on a 2340
        // screen gives y = 60/2340 and height = 2220/2340.
        Rect viewport;
        // In this table the flag is true where the safe area starts away from the left or lower
        // edge. A notch at the top alone leaves x and y at 0, so that row expects false although
        // 140 pixels are lost above.
        bool notch;
    };
    const Case cases[] = {
        {"no insets", 1080, 2340, ScreenOrientation::Portrait, {0, 0, 1080, 2340}, {0, 0, 1, 1}, false},
        // A bottom inset keeps the bottom clear, not the top.
        {"bottom inset",
         1080,
         2340,
         ScreenOrientation::Portrait,
         {0, 60, 1080, 2220},
         {0, 60.0f / 2340, 1, 2220.0f / 2340},
         true},
        {"top notch only",
         1080,
         2340,
         ScreenOrientation::Portrait,
         {0, 0, 1080, 2200},
         {0, 0, 1, 2200.0f / 2340},
         false},
        // Each inset stays on its own side: 90 above, 60 below.
        {"top and bottom",
         1080,
         2340,
         ScreenOrientation::Portrait,
         {0, 60, 1080, 2190},
         {0, 60.0f / 2340, 1, 2190.0f / 2340},
         true},
        // In landscape the notch's side is clear and the far side keeps only its own inset.
        {"landscape notch",
         2340,
         1080,
         ScreenOrientation::LandscapeLeft,
         {80, 0, 2180, 1080},
         {80.0f / 2340, 0, 2180.0f / 2340, 1},
         true},
        {"landscape notch and chin",
         2340,
         1080,
         ScreenOrientation::LandscapeLeft,
         {90, 0, 2190, 1080},
         {90.0f / 2340, 0, 2190.0f / 2340, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notch flag stays set once it has been seen. Without this reset, the "top notch only"
        // row would still find the true left by "bottom inset" before it.
        ScreenManager::Reset();
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        // The orientation is handed to the detector directly, so a landscape row needs no turning
        // of the device.
        OrientationDetector::Instance().currentOrientation = c.announced;
        ExpectRect(ScreenManager::GetSafeAreaCameraRect(), c.viewport);
        EXPECT_EQ(ScreenManager::isDeviceWithNotch, c.notch);
    }
}

TEST_F(SafeAreaTest, UpsideDownUsesTheUprightSafeArea) {
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea({0, 60, 1080, 2220});
    // Called for what it stores, not for its result: asked while upright, it saves the safe area
    // that is used again upside down.
    ScreenManager::GetSafeAreaCameraRect();
    ExpectRect(ScreenManager::SavedsafeArea_PortraitupsideDown, {0, 60, 1080, 2220});

    DeviceRotation::SetOrientation(ScreenOrientation::AutoRotation);
    DeviceRotation::HoldDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
    // The screen now claims its full 2340 pixels are safe. The viewport below still starts at
    // 60/2340, which shows that it comes from the saved rectangle and not from this one.
    Screen::SetSafeArea({0, 0, 1080, 2340});  // reported without insets while upside down
    // Upside down the saved inset is now above the screen's lower edge, and applied.
    ExpectRect(ScreenManager::GetSafeAreaCameraRect(), {0, 60.0f / 2340, 1, 2220.0f / 2340});
    EXPECT_TRUE(ScreenManager::isDeviceWithNotch) << "never cleared";
}

TEST_F(SafeAreaTest, CameraFollowsTheSafeAreaOnlyWhenItChanges) {
    Screen::SetSize(1080, 2340);
    int applied = 0;
    // Applications are counted by their log line, so the count depends on this exact beginning; if
    // the wording in the component changes, it has to change here too.
    auto sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
        if (line.starts_with("!!!!! ApplySafeArea")) ++applied;
    });
    engine::GameObject& cameraObject = Make("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& safe = cameraObject.AddComponent<iPhoneXSafeArea>();
    // Three frames but one application: the first frame has nothing to compare with and applies,
    // the next two find the same safe area and leave the camera alone.
    Step(3);
    EXPECT_EQ(applied, 1);
    ExpectRect(safe.cameraViewport, {0, 0, 1, 1});
    Screen::SetSafeArea({0, 60, 1080, 2160});
    Step(3);
    EXPECT_EQ(applied, 2);
    // Looks at the camera itself, while the check before it read the component's own copy. The
    // area is 60 clear below and 2340 - 60 - 2160 = 120 above.
    ExpectRect(camera.rect, {0, 60.0f / 2340, 1, 2160.0f / 2340});
}

// What the window shows: the screens are drawn through the main camera, so the whole UI canvas stays
// between the notch above and the chin below.
TEST_F(SafeAreaTest, TheMainSceneKeepsItsScreensOutOfTheNotch) {
    Screen::SetSize(1080, 1920);
    // The second figure is the top inset and the fourth the bottom one. They are set before the
    // launch, so the scene is built with them in force. On a 1920 high screen the canvas may use
    // 60 to 1800, counted from the lower edge.
    DesktopScreenSettings::UseSafeAreaInsets({0, 120, 0, 60});
    GameSetup::RegisterAll();
    GameSetup::Start();
    Advance(8);
    engine::GameObject* canvas = Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    const Rect area = canvas->GetComponent<engine::Canvas>()->PixelRect();
    EXPECT_FLOAT_EQ(area.yMax(), 1920 - 120) << "clear of the notch";
    EXPECT_FLOAT_EQ(area.y, 60) << "clear of the chin";
    EXPECT_FLOAT_EQ(area.width, 1080);
    const Rect menu = Find("Canvas/MainMenu")->GetComponent<engine::RectTransform>()->worldRect();
    // The menu may be smaller than the canvas, so these are limits and not equalities, with half a
    // pixel allowed for scaling.
    EXPECT_LE(menu.yMax(), 1920 - 120 + 0.5f);
    EXPECT_GE(menu.y, 60 - 0.5f);
}

// The size is looked at once a frame, so each change needs a step. 1920 by 1080 is a ratio of
// about 1.78 and does not count, 2340 by 1080 is about 2.17 and does, in landscape too. Going back
// to the first size does not clear the flag.
TEST_F(SafeAreaTest, ExtraWideFlagStaysOnceSeen) {
    auto& test = Make("ScreenTest").AddComponent<ScreenTest>();
    Screen::SetSize(1080, 1920);
    Step();
    EXPECT_FALSE(test.isDeviceExtraTall);
    Screen::SetSize(2340, 1080);
    Step();
    EXPECT_TRUE(test.isDeviceExtraTall);
    Screen::SetSize(1080, 1920);
    Step();
    EXPECT_TRUE(test.isDeviceExtraTall);
    EXPECT_EQ(ScreenTest::Instance(), &test);
}

TEST_F(SafeAreaTest, PauseOverlayHidesTheHouseBannerUntilResumed) {
    engine::GameObject& canvas = Make("Canvas");
    Make("StackManager").AddComponent<StackManager>().UICanvas = &canvas;
    // The overlay is registered with an empty builder: the test needs just an object to count
    // under the canvas, not its contents.
    engine::Templates::Register("ResolutionAlert", [](engine::GameObject&) {});
    engine::GameObject& banner = Make("StaticBanner");
    engine::GameObject& content = engine::GameObject::Create("MainContent", &banner);
    banner.AddComponent<StaticBannerAdsController>();
    auto& test = Make("ScreenTest").AddComponent<ScreenTest>();
    Step();

    test.CheckForPauseGame();
    test.CheckForPauseGame();  // already shown: no second overlay
    EXPECT_TRUE(test.GamePauseEnable);
    ASSERT_TRUE(test.GamePause);
    EXPECT_EQ(canvas.childCount(), 1);
    // The banner is hidden by scaling its content to 0, not by switching it off, so resuming has
    // to bring the scale back to 1.
    EXPECT_EQ(content.transform().localScale.x, 0);
    test.ResumeGame();
    // The overlay is counted as gone after a frame has passed, not straight after the call.
    Step();
    EXPECT_FALSE(test.GamePauseEnable);
    EXPECT_EQ(canvas.childCount(), 0);
    EXPECT_EQ(content.transform().localScale.x, 1);
}

TEST_F(SafeAreaTest, DesktopInsetsParseAndTurnWithTheWindow) {
    // Exactly four whole figures are accepted: too few, too many, letters, a negative, one far too
    // large and one with a space in front each refuse the whole text.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "-1,0,0,0", "0,0,0,99999", "1, 2,3,4"}) {
        EXPECT_FALSE(DesktopScreenSettings::ParseInsets(bad).ok()) << bad;
    }
    const auto insets = DesktopScreenSettings::ParseInsets("0,90,0,60");
    ASSERT_TRUE(insets.ok());
    EXPECT_EQ(*insets, (SafeAreaInsets{0, 90, 0, 60}));

    DesktopScreenSettings::UseSafeAreaInsets(*insets);
    // The safe area is worked out anew from the stored insets when the size changes: 2340 - 90 -
    // 60 = 2190 high, starting 60 above the lower edge.
    Screen::SetSize(1080, 2340);
    ExpectRect(Screen::safeArea(), {0, 60, 1080, 2190});
    // Turned to landscape left: the notch (the top edge) is now on the left, the chin on the right.
    Screen::SetSize(2340, 1080);
    // Across the width now: 90 for the notch, 2190 usable and 60 for the chin make 2340, while the
    // full height of 1080 is free.
    ExpectRect(Screen::safeArea(), {90, 0, 2190, 1080});
    EXPECT_EQ(ScreenManager::GetSafeAreaLeft(), 90);
    EXPECT_EQ(ScreenManager::GetSafeAreaRight(), 60);
}

TEST_F(SafeAreaTest, DesktopOptionsAreTakenAndTheUnknownRefused) {
    // "--safe-area" takes the entry after it as its value. Options that were understood are
    // removed from the list, which is why it must be empty afterwards.
    std::vector<std::string> args = {"--no-auto-rotate", "--safe-area", "0,90,0,60", "--natural-landscape"};
    ASSERT_TRUE(DesktopScreenSettings::Apply(args).ok());
    EXPECT_TRUE(args.empty());
    EXPECT_FALSE(DeviceRotation::getOrientationFlag());
    EXPECT_EQ(DeviceRotation::getScreenOrientation(), "landscape");
    EXPECT_EQ(ScreenManager::GetSafeAreaTop(), 60) << "the safe area's y";
    EXPECT_EQ(ScreenManager::GetSafeAreaBottom(), 90);

    // A valid option in front does not save the call. The error names the unknown one, so a user
    // can see which argument was refused.
    std::vector<std::string> unknown = {"--safe-area", "1,2,3,4", "--fly"};
    const auto status = DesktopScreenSettings::Apply(unknown);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("--fly"), std::string::npos);
    // The value is missing because the list ends after the option; this has to come back as an
    // error and not be read past the end.
    std::vector<std::string> missing = {"--safe-area"};
    EXPECT_FALSE(DesktopScreenSettings::Apply(missing).ok());
}

}  // namespace
}  // namespace game::testing
