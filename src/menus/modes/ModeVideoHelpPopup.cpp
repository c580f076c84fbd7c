/*
 * Switches between a portrait and a landscape help layout while the popup is enabled, and closes
 * the popup through the screen stack once its button press has gone through.
 */
#include "menus/modes/ModeVideoHelpPopup.h"

#include "engine/core/objects/GameObject.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"

namespace game {

void ModeVideoHelpPopup::Awake() {
    RegisterMethod("OnVideoHelpOk", &ModeVideoHelpPopup::OnVideoHelpOk);
}

void ModeVideoHelpPopup::OnEnable() {
    // The callback holds this object, so OnDisable must drop the subscription.
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation) { ShowForOrientation(); });
    // The event reports only changes, so the layout for the present orientation has to be set
    // here.
    ShowForOrientation();
}

void ModeVideoHelpPopup::OnDisable() {
    orientationChanged_.Reset();
}

void ModeVideoHelpPopup::ShowForOrientation() {
    // Only the orientation the detector reports for landscape picks the wide layout.
    const bool landscape =
        OrientationDetector::Exists() &&
        OrientationDetector::Instance().currentOrientation == ScreenOrientation::LandscapeLeft;
    // The two are always set to opposite states; with no detector the portrait layout shows.
    if (landscapeHelpObj) landscapeHelpObj->SetActive(landscape);
    if (potrailHelpObj) potrailHelpObj->SetActive(!landscape);
}

void ModeVideoHelpPopup::OnVideoHelpOkClicked() {
    PressButton(*this, "OnVideoHelpOk");
}

void ModeVideoHelpPopup::OnVideoHelpOk() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game
