#include "hud/PausePopup.h"

#include "board/scene/Gameplay.h"
#include "frame/stack/ButtonPress.h"
#include "base/Constants.h"
#include "frame/stack/StackManager.h"

namespace game {

void PausePopup::Awake() {
    RegisterMethod("OnCloseButton", &PausePopup::OnCloseButton);
    RegisterMethod("OnPlayButton", &PausePopup::OnPlayButton);
    RegisterMethod("OnEpisodeButton", &PausePopup::OnEpisodeButton);
}

void PausePopup::OnEnable() {
    Constants::isGamePause = true;
}

void PausePopup::OnDisable() {
    Constants::isGamePause = false;
}

void PausePopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void PausePopup::OnPlayButtonPressed() {
    PressButton(*this, "OnPlayButton", ButtonSound::Close);
}

void PausePopup::OnEpisodeButtonPressed() {
    PressButton(*this, "OnEpisodeButton");
}

void PausePopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void PausePopup::OnEpisodeButton() {
    if (Gameplay* board = Gameplay::Instance()) {
        board->isHomeButtonPressed = true;
        board->ResetEveryThingInMaze(true, false);
    }
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // The popup first, then the board, which routes off the level.
    stack->OnBackButtonPressed(true);
    stack->OnBackButtonPressed(true);
}

}  // namespace game
