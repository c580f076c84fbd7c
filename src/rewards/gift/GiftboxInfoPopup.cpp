/*
 * Closes the popup in two steps: the tap goes through PressButton under the name registered in
 * Awake, and OnCloseButton then asks the StackManager to close it.
 */
#include "rewards/gift/GiftboxInfoPopup.h"

#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"

namespace game {

void GiftboxInfoPopup::Awake() {
    RegisterMethod("OnCloseButton", &GiftboxInfoPopup::OnCloseButton);
}

void GiftboxInfoPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void GiftboxInfoPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

}  // namespace game
