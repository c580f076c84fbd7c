/*
 * Fills a popup with one mode's picture, title and description, and closes it on request.
 * SetPopupData first picks the picture handle and the two text ids, then applies whichever parts
 * are present. A close press is checked, locks input and plays its sound, and a delayed call to
 * the method registered in Awake then takes the back step on the stack.
 */
#include "menus/modes/InfoPopup.h"

#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game {

void InfoPopup::Awake() {
    // OnCloseButtonPressed hands this same string to Invoke, so the two must be changed together.
    RegisterMethod("OnCloseButton", &InfoPopup::OnCloseButton);
}

void InfoPopup::SetPopupData(GameModes infoMode) {
    struct Entry {
        engine::Handle<engine::GameObject> picture;
        const char* title;
        const char* info;
    };
    Entry entry;
    switch (infoMode) {
        case GameModes::ClassicMode:
            entry = {classic, "txtClassicCaps", "txtInfoClassic"};
            break;
        case GameModes::EnemyMode:
            entry = {enemy, "txtEnemyCaps", "txtInfoEnemy"};
            break;
        case GameModes::MultiplayerMode:
            entry = {multiplayer, "txt_multiplayer", "txtInfoMultiplayer"};
            break;
        case GameModes::SlipperyMode:
            entry = {slippery, "txtSlipperyCaps", "txtInfoSlippery"};
            break;
        case GameModes::TrapMode:
            entry = {trap, "txtTrapCaps", "txtInfoTrap"};
            break;
        default:
            // Leaving here matters because the entry's title and info pointers have not been given
            // a value.
            return;
    }
    // The chosen picture is switched on and no other is switched off, so this relies on all of
    // them starting hidden, as the popup's template leaves them.
    if (entry.picture) entry.picture->SetActive(true);
    if (titleTxt) LocalizationExtention::setTextWithID(*titleTxt, entry.title);
    if (infoTxt) LocalizationExtention::setTextWithID(*infoTxt, entry.info);
}

void InfoPopup::OnCloseButtonPressed() {
    if (!InputController::canInput()) return;
    // Locks input for one second at once, so another tap in that time cannot queue a second back
    // step.
    InputController::Instance().DisableInputForDelay(1);
    UIAudioController::Instance().PlayButtonCloseSound();
    Invoke("OnCloseButton", Constants::MethodInvokeDelay);
}

void InfoPopup::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game
