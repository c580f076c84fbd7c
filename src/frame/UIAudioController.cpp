/*
 * Counts button taps and closes; the menu music call does nothing.
 */
#include "frame/UIAudioController.h"

namespace game {

void UIAudioController::OnButtonTap() { ++tapCount; }

void UIAudioController::PlayButtonCloseSound() { ++closeCount; }

void UIAudioController::EnableBGSoundForMainMenu() {}

}  // namespace game
