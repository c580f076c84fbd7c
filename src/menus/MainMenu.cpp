#include "menus/MainMenu.h"

#include "frame/StackManager.h"
#include "frame/UIAudioController.h"

namespace game {

void MainMenu::Start() {
    if (StackManager* stack = StackManager::Instance()) stack->PushScreen(gameObject());
    UIAudioController::Instance().EnableBGSoundForMainMenu();
}

}  // namespace game
