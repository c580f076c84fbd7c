/*
 * Routes the yes and no taps through PressButton to handlers called by name; the names registered
 * in Awake must match the strings passed there.
 */
#include "frame/stack/QuitGamePopup.h"

#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"

namespace game {

void QuitGamePopup::Awake() {
    RegisterMethod("OnYesButton", &QuitGamePopup::OnYesButton);
    RegisterMethod("OnNoButton", &QuitGamePopup::OnNoButton);
}

void QuitGamePopup::OnYesButtonPressed() {
    PressButton(*this, "OnYesButton");
}

void QuitGamePopup::OnNoButtonPressed() {
    PressButton(*this, "OnNoButton");
}

void QuitGamePopup::OnYesButton() {
    if (StackManager* stack = StackManager::Instance()) {
        stack->QuitGame(0);
        // QuitGame only schedules the quit. True gets past the gate, which the tap itself may
        // still hold shut.
        stack->OnBackButtonPressed(true);
    }
}

void QuitGamePopup::OnNoButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
