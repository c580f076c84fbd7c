/*
 * Watches the screen ratio on each update and brackets a pause overlay between CheckForPauseGame
 * and ResumeGame. GamePauseEnable guards both, so repeating either call neither builds a second
 * overlay nor raises the event again.
 */
#include "frame/rotation/ScreenTest.h"

#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "frame/stack/StackManager.h"

namespace game {

void ScreenTest::Awake() {
    instance_ = this;
    GamePauseEnable = false;
}

void ScreenTest::Update() {
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (ratio > 1.9f) isDeviceExtraTall = true;
}

void ScreenTest::CheckForPauseGame() {
    if (GamePauseEnable) return;
    // Without a stack the pause still counts and is announced, just with no overlay.
    if (StackManager* stack = StackManager::Instance()) GamePause = stack->LoadResolutionPauseScreen();
    GamePauseEnable = true;
    OnGamePauseChangedEvent.Invoke(true);
}

void ScreenTest::ResumeGame() {
    if (!GamePauseEnable) return;
    if (GamePause) engine::Destroy(*GamePause);
    GamePause = nullptr;
    GamePauseEnable = false;
    OnGamePauseChangedEvent.Invoke(false);
}

}  // namespace game
