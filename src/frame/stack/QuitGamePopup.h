#pragma once
// "Leave the game?" over the main menu. Yes sends the app to the background; both buttons close it.

#include "base/Screen.h"

namespace game {

class QuitGamePopup final : public Screen {
public:
    // The "QuitGamePopup" screen template: a dimmed backdrop, a panel with title and question, and the
    // yes and no buttons. Its texts translate themselves.
    static void RegisterTemplate();

    void Awake() override;
    void OnYesButtonPressed();
    void OnNoButtonPressed();

private:
    void OnYesButton();
    void OnNoButton();
};

}  // namespace game
