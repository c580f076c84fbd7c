#pragma once
// Tells the player which classic level opens a locked mode.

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

private:
    void OnCloseButton();
};

}  // namespace game
