#pragma once
// Tells the player what opens a locked mode: the classic level to win or, once that level is won,
// the bonus round that still follows it.

#include "base/ProfileEnums.h"
#include "base/Screen.h"

namespace engine {
class Text;
}

namespace game {

class ModeLockedPopup final : public Screen {
public:
    engine::Handle<engine::Text> text_Title;
    engine::Handle<engine::Text> text_Description;

    void Awake() override;
    // Title and description of the enemy, multiplayer, slippery, trap or hard mode with the unlock
    // level filled in; any other mode leaves the popup as it is.
    void setMsgForMode(GameModes gm);
    void OnCloseButtonPressed();

    // The unlock level is won but the bonus round after it is not played yet, so the modes are still
    // shut although the level itself is done.
    static bool IsBonusRoundPending(int unlockLevel, int lastUnlockClassic, int lastUnlockBonus,
                                    bool bonusAfterUnlockLevel);

private:
    void OnCloseButton();
};

}  // namespace game
