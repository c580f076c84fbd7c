/*
 * Runs the question put to the player before a logout. The public press methods pass a handler
 * name to PressButton, and Awake registers those names, so a press ends in the private handler of
 * that name. Closing and cancelling just take the popup away; disconnecting also checks the
 * connection, removes a settings popup underneath and ends the network session unless the sign-in
 * is Apple's.
 */
#include "services/social/DisconnectingFromFacebookPopup.h"

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "services/social/FacebookManager.h"
#include "services/social/SocialLinks.h"

namespace game {

namespace {

bool IsAppleSignIn() {
    // The hook may be unset, and that counts as a Facebook sign-in.
    return SocialLinks::IsAppleSignIn && SocialLinks::IsAppleSignIn();
}

}  // namespace

void DisconnectingFromFacebookPopup::Awake() {
    RegisterMethod("OnCloseButton", &DisconnectingFromFacebookPopup::OnCloseButton);
    RegisterMethod("OnDisconnectButton", &DisconnectingFromFacebookPopup::OnDisconnectButton);
    RegisterMethod("OnCancelButton", &DisconnectingFromFacebookPopup::OnCancelButton);
}

void DisconnectingFromFacebookPopup::OnEnable() {
    const bool apple = IsAppleSignIn();
    if (txt_AppleHeader) txt_AppleHeader->SetActive(apple);
    if (txt_FBHeader) txt_FBHeader->SetActive(!apple);
}

void DisconnectingFromFacebookPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton");
}
void DisconnectingFromFacebookPopup::OnDisconnectButtonPressed() {
    PressButton(*this, "OnDisconnectButton");
}
void DisconnectingFromFacebookPopup::OnCancelButtonPressed() {
    PressButton(*this, "OnCancelButton");
}

void DisconnectingFromFacebookPopup::OnCloseButton() {
    CloseSelf();
}
void DisconnectingFromFacebookPopup::OnCancelButton() {
    CloseSelf();
}

void DisconnectingFromFacebookPopup::OnDisconnectButton() {
    StackManager* stack = StackManager::Instance();
    const bool apple = IsAppleSignIn();
    // This comes first because the peek below can find the settings popup only once this popup has
    // left the top of the stack.
    CloseSelf();
    if (!SocialLinks::Online()) {
        if (stack) stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    // The settings popup below goes too.
    if (stack && stack->PeekScreenName() == screen_names::kSettingsPopup) stack->OnBackButtonPressed(true);
    // An Apple sign-in gets the same closing steps but leaves the social network session alone.
    if (!apple) {
        if (FacebookManager* social = FacebookManager::Instance()) social->Logout();
    }
}

void DisconnectingFromFacebookPopup::CloseSelf() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

}  // namespace game
