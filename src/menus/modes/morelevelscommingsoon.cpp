/*
 * Closes the notice a moment after the tap and then, if a level-complete popup is open, asks that
 * popup to go back as well.
 */
#include "menus/modes/morelevelscommingsoon.h"

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game {

void morelevelscommingsoon::Awake() {
    RegisterMethod("OnOkBtn", &morelevelscommingsoon::OnOkBtn);
}

void morelevelscommingsoon::OnOkBtnPressed() {
    if (!InputController::canInput()) return;
    UIAudioController::Instance().OnButtonTap();
    // The 0.5 second lock outlasts the 0.3 second delay, so a second tap cannot queue another
    // close.
    InputController::Instance().DisableInputForDelay(0.5f);
    Invoke("OnOkBtn", 0.3f);
}

void morelevelscommingsoon::OnOkBtn() {
    StackManager::Instance()->OnBackButtonPressed(true);
    // Opened from a finished level, the notice takes the level-complete popup with it.
    engine::GameObject* levelComplete = engine::GameObject::Find(screen_names::kLevelCompletedPopup);
    if (!levelComplete) return;
    // About 0.2 seconds of the lock remain here, so input is switched back on before the other
    // popup is called.
    InputController::Instance().EnableInput(true);
    if (auto* popup = levelComplete->GetComponent<Screen>(); popup && popup->HasMethod("OnBackButton"))
        popup->CallMethod("OnBackButton");
}

}  // namespace game
