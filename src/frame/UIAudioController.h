#pragma once
// Interface sounds: the tap and close sounds of every button, and the music that follows the screens.

#include "frame/Singleton.h"

namespace game {

class UIAudioController final : public Singleton<UIAudioController> {
public:
    // The tap sound with its crash-report line and the press animation.
    void OnButtonTap();
    // The close sound, likewise.
    void PlayButtonCloseSound();

    // Music for the menus.
    void EnableBGSoundForMainMenu();
    void SetSoundVolume(float value) { volume = value; }

    int tapCount = 0;
    int closeCount = 0;
    float volume = 1;
};

}  // namespace game
