// Pictures of the countdown faces and the failure popups in the four window shapes, kept in the build
// folder for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HudFixture.h"
#include "ads/AdMobController.h"
#include "engine/platform/Screen.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "hud/countdown/TimerController.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

// Takes pictures of four countdown faces and one failure popup, each in two portrait and two
// landscape sizes. The single test switches a face on, lets it run for a few seconds, shoots it
// and switches it off again, so that no two faces share a picture. Only the saving of each file is
// checked; how the pictures look is left to a person.
class CountdownScreensTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        detector_ = &Make("OrientationDetector").AddComponent<OrientationDetector>();
        game::testing::StartVideoAds();
        Step();
    }
    // Both the detector's field and its event are needed: the field serves code that reads the
    // orientation later, the event serves code that reacts to the turn.
    void Turn(bool landscape) {
        const ScreenOrientation o =
            landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
        detector_->currentOrientation = o;
        OrientationDetector::OnOrientationChanged.Invoke(o);
        Step();
    }
    void ShootAllShapes(const std::string& name) {
        struct Shape {
            int w, h;
            const char* tag;
        };
        for (const Shape& shape : {Shape{540, 960, "540x960"}, Shape{960, 540, "960x540"},
                                   Shape{1080, 1920, "1080x1920"}, Shape{1920, 1080, "1920x1080"}}) {
            // The size comes before the turn, so that whatever reacts to the orientation event
            // already finds the new window size; 960 by 540 counts as landscape because the width
            // is greater.
            engine::Screen::SetSize(shape.w, shape.h);
            Turn(shape.w > shape.h);
            // The name and the tag make the file name, such as CountdownWatch-540x960.png, so a
            // later run overwrites its own pictures.
            const auto file = std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots" /
                              (name + "-" + shape.tag + ".png");
            EXPECT_TRUE(SaveScreenshot(file, shape.w, shape.h)) << file;
        }
        // Returns to the small portrait window, so the next face starts in the same shape as the
        // first.
        engine::Screen::SetSize(540, 960);
        Turn(false);
    }

private:
    OrientationDetector* detector_ = nullptr;
};

TEST_F(CountdownScreensTest, Screenshots) {
    profile().gameMode = GameModes::EnemyMode;
    OpenLevel();
    TimerController& countdown = TimerController::Instance();
    countdown.CurrentTimerFor = TimerFor::withTimerMode;
    countdown.RemainingTime = 12;
    display().ExpertModeTimer->SetActive(true);
    countdown.StartTimer();
    Advance(2.5);  // through the ten-second alert
    ShootAllShapes("CountdownWatch");
    display().ExpertModeTimer->SetActive(false);

    profile().gameMode = GameModes::ClassicMode;
    display().ClassicModeGiftTimer->SetActive(true);
    display().OnRescuedTimer();
    Advance(4);
    ShootAllShapes("CountdownGiftRing");
    display().ClassicModeGiftTimer->SetActive(false);

    display().BonusLevelTimer->SetActive(true);
    Advance(3);
    ShootAllShapes("CountdownBonusBar");
    display().BonusLevelTimer->SetActive(false);

    display().MultiPlayerTimer->SetActive(true);
    Advance(3);
    ShootAllShapes("CountdownMatchClock");
    display().MultiPlayerTimer->SetActive(false);

    // The failure type is set before the popup is spawned, so it is already there when the popup
    // opens.
    Gameplay::Instance()->outcome.CurruntLevelFailedType = LevelFailedType::Timer;
    StackManager::Instance()->SpawnUIScreen("RescueTimePopupAB", false, true);
    Advance(1);
    ShootAllShapes("RescueTimePopupAB");
}

}  // namespace
}  // namespace game::testing
