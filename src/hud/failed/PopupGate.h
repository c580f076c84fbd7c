#pragma once
// The first half of a button pair whose second half is a routine the popup starts at once: the tap is
// ignored while input is blocked, blocks input itself and plays the tap or close sound.

#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"

namespace game {

inline bool PopupGate(ButtonSound sound) {
    if (!InputController::canInput()) return false;
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (!UIAudioController::Exists()) return true;
    if (sound == ButtonSound::Close) {
        UIAudioController::Instance().PlayButtonCloseSound();
    } else if (sound == ButtonSound::Tap) {
        UIAudioController::Instance().OnButtonTap();
    }
    return true;
}

}  // namespace game
