/*
 * Shows the cropped photo and, on play, leaves the menus for the gameplay screen. The play path
 * raises the loading screen, waits, sets the game type and mode in the profile, clears the stack
 * down to the main menu and then spawns gameplay. The photo itself stays in the profile's
 * ownPuzzleTexture, which this popup only displays.
 */
#include "menus/ownphoto/OwnPuzzleFinalPopup.h"

#include <memory>

#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

void OwnPuzzleFinalPopup::Awake() {
    RegisterMethod("OnCloseButton", &OwnPuzzleFinalPopup::OnCloseButton);
}

void OwnPuzzleFinalPopup::OnEnable() {
    const UserProfile* profile = UserProfile::Instance();
    if (!photoImage || !profile || !profile->ownPuzzleTexture) return;
    photoImage->sprite = std::make_shared<engine::Sprite>("OwnPuzzlePhoto", profile->ownPuzzleTexture);
}

void OwnPuzzleFinalPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void OwnPuzzleFinalPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void OwnPuzzleFinalPopup::OnPlayButtonPressed() {
    // A press while input is off is dropped, and an accepted one turns input off for about half a
    // second, so a quick second tap doesn't start the coroutine again.
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().PlayButtonCloseSound();
    StartCoroutine(OnPlayButton());
}

engine::Routine OwnPuzzleFinalPopup::OnPlayButton() {
    if (UserProfile* profile = UserProfile::Instance()) profile->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds{0.6f};
    if (UserProfile* profile = UserProfile::Instance()) {
        // Set before gameplay is spawned below, so the new screen finds them in place.
        profile->gameType = GameType::OwnPuzzleMode;
        profile->gameMode = GameModes::ClassicMode;
    }
    DestroyOtherScreen();
    // This popup is destroyed at the end of the frame; what follows runs before that.
    if (StackManager* stack = StackManager::Instance()) {
        stack->OnBackButtonPressed(true);
        stack->SpawnUIScreen(screen_names::kGameplay, false, true);
    }
}

void OwnPuzzleFinalPopup::DestroyOtherScreen() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    engine::GameObject* top = stack->PeekScreen();
    if (top) {
        previousScreen = top;
        engine::Log::Error("Prvious Screen Name==" + top->name());
    }
    // Pops before destroying, so the stack no longer holds the screen being destroyed. The null
    // test ends the loop if the stack runs empty without a main menu.
    while (top && top->name() != screen_names::kMainMenu) {
        stack->PopScreeen();
        engine::Destroy(*top);
        top = stack->PeekScreen();
        if (top) engine::Log::Error("Prvious Screen Name==" + top->name());
    }
}

}  // namespace game
