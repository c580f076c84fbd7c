#include "menus/moregames/SpotAdRedirect.h"

#include "base/ScreenNames.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

engine::Routine OpenAfterDelay(std::string gameId, std::string screen) {
    co_await engine::WaitForSeconds(0.3f);
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->isInternetAvailable(false)) {
        stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        co_return;
    }
    engine::GameObject* popup = stack->SpawnUIScreen(screen, false, true);
    if (popup && SpotAdRedirect::OnRedirectOpened) SpotAdRedirect::OnRedirectOpened(*popup, gameId);
}

}  // namespace

bool SpotAdRedirect::Tap(engine::Component& owner, std::string_view gameId, std::string_view screen) {
    if (!InputController::canInput()) return false;
    InputController::Instance().DisableInputForDelay(0.5f);
    UIAudioController::Instance().OnButtonTap();
    owner.StartCoroutine(OpenAfterDelay(std::string(gameId), std::string(screen)));
    return true;
}

}  // namespace game
