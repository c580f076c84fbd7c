#pragma once
// An avatar's row: its picture (the player's own display picture for avatar 0) in a frame that lights
// while it is the selected one, and its state for this player.

#include "profile/CustomiseData_Scriptable.h"
#include "rewards/customise/CustomiseRow.h"

namespace engine {
class Image;
}

namespace game {

class S_AvatarItem final : public CustomiseRow {
public:
    AvatarDetails data;
    engine::Handle<engine::Image> avatarImage;
    Obj checkOnFrame, checkOffFrame;

    void setData(const AvatarDetails& details, bool IsfirstSetData);
    void disableCheckOnBtn() override;
    void disableCheckOffBtn() override;
    void enableAvatarFrame();
    void disableAvatarFrame();

private:
    void OnSelectedShown() override { enableAvatarFrame(); }
    void OnUnselectedShown() override { disableAvatarFrame(); }
};

}  // namespace game
