#pragma once
// The pause popup over the board. While it is open the game counts as paused. Resume and close return to
// the board; leave takes the player off the board to the screen below it.

#include "base/Screen.h"

namespace game {

class PausePopup final : public Screen {
public:
    // The "PausePopup" screen template: a dimmed backdrop, a panel, the resume, close and leave buttons.
    static void RegisterTemplate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCloseButtonPressed();
    void OnPlayButtonPressed();
    void OnEpisodeButtonPressed();

private:
    void OnCloseButton();
    void OnPlayButton() { OnCloseButton(); }
    void OnEpisodeButton();
};

}  // namespace game
