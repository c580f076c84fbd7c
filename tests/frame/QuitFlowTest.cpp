// The whole game from launch: Escape over the main menu asks whether to leave, and the popup's
// buttons answer by pointer, as a player would use them.

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/DeviceRotation.h"
#include "startup/GameSetup.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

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

TEST_F(QuitFlowTest, YesSendsTheGameToTheBackgroundAndClosesThePopup) {
    PressEscape();
    Advance(0.5);
    Tap("Canvas/QuitGamePopup/MainContent/btn-yes");
    Advance(0.3);
    EXPECT_EQ(engine::Device::SendToBackgroundCount(), 1);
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
