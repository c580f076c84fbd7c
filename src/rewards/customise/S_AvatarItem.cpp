/*
 * Fills an avatar row with its picture and state, and keeps the ring around the picture in step
 * with the buttons. setData chooses the picture, then lets DecideRowLook judge the item and
 * ShowLook apply the result. The two overrides add the ring change to the base class's hiding of a
 * button.
 */
#include "rewards/customise/S_AvatarItem.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Image.h"
#include "profile/UserProfile.h"
#include "rewards/customise/CustomiseRowPictures.h"

namespace game {

void S_AvatarItem::setData(const AvatarDetails& details, bool IsfirstSetData) {
    data = details;
    if (avatarImage) {
        // Avatar 0 is the player's own display picture, or its own while the player has none.
        const UserProfile* profile = UserProfile::Instance();
        auto picture = data.Id == 0 && profile
                           ? customise::Picture(AvatarPicturePath(profile->playerDisplayImage))
                           : nullptr;
        // Reached for every other avatar, and for avatar 0 when there is no profile or its picture
        // failed to load. If this fails too, the sprite already in place stays.
        if (!picture) picture = customise::Picture(AvatarPicturePath(data.AvatarImage));
        if (picture) avatarImage->sprite = picture;
    }
    const RowLook look = customise::DecideRowLook(data.productType, Owns(CustomiseKind::Avatar, data.Id),
                                                  customise::ReadStatus(CustomiseKind::Avatar, data.Id),
                                                  false, IsfirstSetData);
    ShowLook(look, CustomiseKind::Avatar, data.Id, data.Coins);
}

void S_AvatarItem::disableCheckOnBtn() {
    CustomiseRow::disableCheckOnBtn();
    disableAvatarFrame();
}

// Hiding the select button also lights the highlighted ring, so this call marks the avatar as
// selected.
void S_AvatarItem::disableCheckOffBtn() {
    CustomiseRow::disableCheckOffBtn();
    if (checkOffFrame) checkOffFrame->SetActive(false);
    enableAvatarFrame();
}

void S_AvatarItem::enableAvatarFrame() {
    if (checkOnFrame) checkOnFrame->SetActive(true);
    if (checkOffFrame) checkOffFrame->SetActive(false);
}

void S_AvatarItem::disableAvatarFrame() {
    if (checkOnFrame) checkOnFrame->SetActive(false);
    if (checkOffFrame) checkOffFrame->SetActive(true);
}

}  // namespace game
