#pragma once
// Screen templates of the mode popups: "InfoPopup", "ModeLockedPopup", "morelevelscommingsoon",
// "ClassicModeHelpPopup", "ExpertModeHelpPopup" and the "ModeUnlockNotification" notice.

namespace game {

class ModePopupTemplates {
public:
    static void Register();
};

}  // namespace game
