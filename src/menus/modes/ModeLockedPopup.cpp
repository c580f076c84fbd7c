/*
 * Turns a locked mode into a title and a description that name the classic level to pass. The text
 * ids are chosen by mode first, the level is read from the profile, and the description is swapped
 * if a bonus round is what remains; both labels are then filled with the same level. Closing goes
 * through PressButton, which is given the name registered in Awake, and ends in a back step on the
 * stack.
 */
#include "menus/modes/ModeLockedPopup.h"

#include <string>

#include "base/localisation/LocalizationExtention.h"
#include "engine/ui/widgets/Text.h"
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
            // Returning here keeps the null text ids from reaching the labels.
            return;
    }
    UserProfile* profile = UserProfile::Instance();
    // Without a profile the text names level 5, and the bonus check below is skipped because it
    // reads the profile.
    const int unlockLevel = profile ? profile->GetModeUnlockLevel() : 5;
    // The unlock level already won, its bonus round still to play: that round is what is left to do.
    if (profile && IsBonusRoundPending(unlockLevel, profile->GetLastUnlockLevel(GameModes::ClassicMode),
                                       profile->GetLastUnlockLevelBonus(),
                                       profile->HaveBonusLevelBeforeThis(unlockLevel + 1)))
        description = "txtLockDiscBonus";
    const TextFormation level("###", std::to_string(unlockLevel));
    if (text_Title) LocalizationExtention::setFormattedTextWithID(*text_Title, title, level);
    if (text_Description)
        LocalizationExtention::setFormattedTextWithID(*text_Description, description, level);
}

bool ModeLockedPopup::IsBonusRoundPending(int unlockLevel, int lastUnlockClassic, int lastUnlockBonus,
                                          bool bonusAfterUnlockLevel) {
    // Classic standing at the unlock level is not enough, since that is also true before the level
    // is won; the bonus progress tells the two apart. With unlock level 5, classic at 5, bonus at
    // 5 and a bonus round before level 6 the answer is true. Once classic reaches 6 the equality
    // fails, which is also when IsOtherModesLocked opens the modes.
    return bonusAfterUnlockLevel && lastUnlockClassic == unlockLevel && lastUnlockBonus >= unlockLevel;
}

void ModeLockedPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton");
}

void ModeLockedPopup::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game
