#pragma once
// The waiting popup shown while the pack of a tapped level is fetched. A successful installation
// closes it while it is on top; otherwise the player does. Closing it does not stop the download.

#include "base/Screen.h"

namespace game {

class LevelDownloadingPopup final : public Screen {
public:
    // The "LevelDownloadingPopup" screen template: a dimmed backdrop, a panel with a title, a line of
    // explanation and the close button.
    static void RegisterTemplate();

    void Awake() override;
    void OnCloseButtonPressed();

private:
    void OnCloseButton();
};

}  // namespace game
