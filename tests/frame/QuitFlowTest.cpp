// The whole game from launch: Escape over the main menu asks whether to leave, and the popup's
// buttons answer by pointer, as a player would use them.

#include <gtest/gtest.h>

#include "base/Constants.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/DeviceRotation.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "startup/GameSetup.h"

namespace game::testing {
namespace {

class QuitFlowTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
        engine::Prefs::SetInt("GDPRPopup", 1);  // a returning player: no consent popup over the menu
        engine::Prefs::SetInt("GDPRPopupNewFlow", 2);
        GameSetup::Start();
        Advance(8);
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
    }

    void PressEscape() {
        auto& events = engine::EventSystem::Get();
        events.InjectKeyDown(engine::KeyCode::Escape);
        Step();
        events.InjectKeyUp(engine::KeyCode::Escape);
        Step();
    }
    void Tap(const char* path) {
        engine::GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Rect rect = target->GetComponent<engine::RectTransform>()->worldRect();
        engine::EventSystem::Get().InjectClick(rect.center());
        Step();
    }
    std::string Top() { return StackManager::Instance()->PeekScreenName(); }
};

TEST_F(QuitFlowTest, EscapeAsksAndNoKeepsTheGame) {
    ASSERT_EQ(Top(), "MainMenu");
    PressEscape();
    ASSERT_EQ(Top(), "QuitGamePopup");
    Advance(0.5);  // the popup's content has scaled in
    Tap("Canvas/QuitGamePopup/MainContent/btn-no");
    Advance(0.3);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(engine::Device::SendToBackgroundCount(), 0);
}

// On a desktop Yes ends the program, and what was only in memory is on disk by then.
TEST_F(QuitFlowTest, YesSavesAndEndsTheGame) {
    UserProfile* profile = UserProfile::Instance();
    ASSERT_NE(profile, nullptr);
    profile->Data()._UserNickName = "Leaver";  // changed in memory only
    PressEscape();
    Advance(0.5);
    Tap("Canvas/QuitGamePopup/MainContent/btn-yes");
    Advance(0.3);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_TRUE(engine::Runtime::Current().quitRequested());
    EXPECT_EQ(engine::Device::SendToBackgroundCount(), 0);
    profile->GetUserDataFromXML();
    EXPECT_EQ(profile->Data()._UserNickName, "Leaver");
}

// Where the platform keeps apps alive (a phone), Yes only sends the game out of sight.
TEST_F(QuitFlowTest, WhereAppsStayYesSendsTheGameToTheBackgroundAndClosesThePopup) {
    Constants::EndsOnQuit = false;
    PressEscape();
    Advance(0.5);
    Tap("Canvas/QuitGamePopup/MainContent/btn-yes");
    Advance(0.3);
    Constants::EndsOnQuit = true;
    EXPECT_EQ(engine::Device::SendToBackgroundCount(), 1);
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_EQ(Top(), "MainMenu");
    Step();
    EXPECT_EQ(Find("Canvas/QuitGamePopup"), nullptr);
}

TEST_F(QuitFlowTest, ADoubleTapOnNoClosesOnlyThePopup) {
    PressEscape();
    Advance(0.5);
    Tap("Canvas/QuitGamePopup/MainContent/btn-no");
    Tap("Canvas/QuitGamePopup/MainContent/btn-no");  // the second tap lands while the gate is shut
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu");
}

}  // namespace
}  // namespace game::testing
