/*
 * Closes its screen through the stack when the button is pressed, and calls a SocialLinks hook, if
 * one is set, whenever it is disabled.
 */
#include "services/social/AlreadyClaimedReward.h"

#include "engine/core/objects/GameObject.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "services/social/SocialLinks.h"

namespace game {

void AlreadyClaimedReward::Awake() {
    // The string must match the one passed in onCloseButtonClick.
    RegisterMethod("onCloseButton", &AlreadyClaimedReward::onCloseButton);
}

void AlreadyClaimedReward::OnDisable() {
    if (SocialLinks::CallingFacebookCoinCollectPopup) SocialLinks::CallingFacebookCoinCollectPopup();
}

void AlreadyClaimedReward::onCloseButtonClick() {
    PressButton(*this, "onCloseButton");
}

void AlreadyClaimedReward::onCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

}  // namespace game
