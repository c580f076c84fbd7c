/*
 * Gates a button tap: a tap that gets through shuts the input gate first, then sounds, then
 * schedules its handler by name, so the owner must have registered that name.
 */
#include "frame/stack/ButtonPress.h"

#include "base/Constants.h"
#include "engine/core/objects/Component.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"

namespace game {

bool PressButton(engine::Component& owner, std::string_view method, ButtonSound sound, float blockSeconds) {
    if (!InputController::canInput()) return false;
    // Shut before anything else, so a second tap during the handler's delay is refused by the
    // check above.
    InputController::Instance().DisableInputForDelay(blockSeconds);
    if (sound == ButtonSound::Tap) UIAudioController::Instance().OnButtonTap();
    if (sound == ButtonSound::Close) UIAudioController::Instance().PlayButtonCloseSound();
    owner.Invoke(method, Constants::MethodInvokeDelay);
    return true;
}

}  // namespace game
