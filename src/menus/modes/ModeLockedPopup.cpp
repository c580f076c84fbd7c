#include "menus/modes/ModeLockedPopup.h"

#include <string>

#include "base/localisation/LocalizationExtention.h"
#include "engine/ui/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

void ModeLockedPopup::Awake() {
    RegisterMethod("OnCloseButton", &ModeLockedPopup::OnCloseButton);
}

void ModeLockedPopup::setMsgForMode(GameModes gm) {
    const char* title = nullptr;
    const char* description = nullptr;
    switch (gm) {
        case GameModes::EnemyMode:
            title = "txtLockTitleEnemy", description = "txtLockDiscEnemy";
            break;
        case GameModes::MultiplayerMode:
            title = "txtLockTitleMultiplayer", description = "txtLockDiscMultiplayer";
            break;
        case GameModes::SlipperyMode:
            title = "txtLockTitleSlippery", description = "txtLockDiscSlippery";
            break;
        case GameModes::TrapMode:
            title = "txtLockTitleTrap", description = "txtLockDiscTrap";
            break;
        case GameModes::HardMode:
            title = "txtLockTitleHard", description = "txtLockDiscHard";
            break;
        default:
            return;
    }
    const UserProfile* profile = UserProfile::Instance();
    const TextFormation level("###", std::to_string(profile ? profile->GetModeUnlockLevel() : 5));
    if (text_Title) LocalizationExtention::setFormattedTextWithID(*text_Title, title, level);
    if (text_Description)
        LocalizationExtention::setFormattedTextWithID(*text_Description, description, level);
}

void ModeLockedPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton");
}

void ModeLockedPopup::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game
