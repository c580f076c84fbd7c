/*
 * Turns a tap into a delayed store confirmation, run as a coroutine on the component that passes
 * itself as owner.
 */
#include "menus/moregames/SpotAdRedirect.h"

#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "menus/housead/HouseAdStrip.h"

namespace game {

bool SpotAdRedirect::Tap(engine::Component& owner, std::string_view gameId, std::string_view screen) {
    if (!InputController::canInput()) return false;
    InputController::Instance().DisableInputForDelay(0.5f);
    UIAudioController::Instance().OnButtonTap();
    // The routine runs on after this call returns, so it gets its own copies of the text behind
    // the views.
    owner.StartCoroutine(OpenStoreConfirmation(std::string(gameId), std::string(screen)));
    return true;
}

}  // namespace game
