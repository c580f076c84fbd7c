/*
 * Offers a new version of the game, with one button to put it off and one to go to the store.
 * Build makes the widget tree and fills the popup's handles, Awake registers the two button
 * methods, and each press reaches its method by name through PressButton. Both choices end by
 * closing the screen.
 */
#include "menus/notices/UpdateAvailablePopup.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using W = PopupWidgets;

// The message and the update button each exist twice, on the same spot and with the same words, so
// only one of each pair may show. The plain ones are hidden here.
void Build(engine::GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<UpdateAvailablePopup>();
    // The frame is a local helper; the popup keeps handles to the game objects made through it,
    // not to the frame.
    MessagePopup frame(root, {580, 440}, MessagePopupLook::Rounded);
    frame.Title("txtUpdateAvailable", "Update available", 40, {0, -60}, {500, 70});
    // The two variants of the message and of the update button; the game pays nothing for updating, so
    // both say the same.
    popup.withRewardTextObj = &frame
                                   .Message("Text-Message", "txtUpdateAvailableDesc",
                                            "A new version of Corridors is ready in the store.", 30,
                                            {0.5f, 0.5f}, {0, 20}, {500, 160})
                                   .gameObject();
    engine::Text& plain = frame.Message("Text-MessagePlain", "txtUpdateAvailableDesc",
                                        "A new version of Corridors is ready in the store.", 30, {0.5f, 0.5f},
                                        {0, 20}, {500, 160});
    plain.gameObject().SetActive(false);
    popup.withoutRewardTextObj = &plain.gameObject();
    // At -130 and 130 with a width of 230, the two buttons leave a gap of 30 in the middle.
    frame.Button("btn-later", "txtLater", "Later", W::MutedInkColor(), {-130, 70}, {230, 84},
                 W::Call(popup, &UpdateAvailablePopup::OnCloseButtonPressed));
    popup.withRewardButtonObj =
        &frame
             .Button("btn-update", "txtUpdate", "Update", W::GreenColor(), {130, 70}, {230, 84},
                     W::Call(popup, &UpdateAvailablePopup::OnUpdateButtonPressed))
             .gameObject();
    engine::Button& plainButton =
        frame.Button("btn-update-plain", "txtUpdate", "Update", W::GreenColor(), {130, 70}, {230, 84},
                     W::Call(popup, &UpdateAvailablePopup::OnUpdateButtonPressed));
    plainButton.gameObject().SetActive(false);
    popup.withoutRewardButtonObj = &plainButton.gameObject();
}

}  // namespace

// The screen has to be opened by exactly this name.
void UpdateAvailablePopup::RegisterTemplate() {
    engine::Templates::Register("UpdateAvailablePopup", Build);
}

void UpdateAvailablePopup::Awake() {
    RegisterMethod("OnCloseButton", &UpdateAvailablePopup::OnCloseButton);
    RegisterMethod("OnUpdateButton", &UpdateAvailablePopup::OnUpdateButton);
}

// Switches the first pair on whenever the popup is enabled and leaves the plain pair as Build set
// it.
void UpdateAvailablePopup::OnEnable() {
    if (withRewardButtonObj) withRewardButtonObj->SetActive(true);
    if (withRewardTextObj) withRewardTextObj->SetActive(true);
}

void UpdateAvailablePopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void UpdateAvailablePopup::OnUpdateButtonPressed() {
    PressButton(*this, "OnUpdateButton");
}

// Closes the top of the stack, so this popup has to be the top screen.
void UpdateAvailablePopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void UpdateAvailablePopup::OnUpdateButton() {
    engine::Device::OpenURL(UserProfile::StorePageAddress());
    // Called directly and not by name, as the press has already been handled.
    OnCloseButton();
}

}  // namespace game
