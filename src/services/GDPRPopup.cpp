#include "services/GDPRPopup.h"

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/ButtonPress.h"
#include "base/Constants.h"
#include "frame/stack/InputController.h"
#include "base/localisation/LocalizationExtention.h"
#include "startup/SDKInitializer.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "profile/UserProfile.h"

namespace game {

namespace {
constexpr float kHelpTipsDelay = 0.2f;
constexpr float kCloseBlock = 0.5f;
}  // namespace

bool GDPRPopup::IsAccepted() {
    return engine::Prefs::GetInt("GDPRPopup", 0) == 1;
}

void GDPRPopup::Awake() {
    RegisterMethod("OnAcceptButton", &GDPRPopup::OnAcceptButton);
    RegisterMethod("OnPrivacyPolicyButton", &GDPRPopup::OnPrivacyPolicyButton);
    RegisterMethod("OnTermsOfServicesButton", &GDPRPopup::OnTermsOfServicesButton);
}

void GDPRPopup::OnEnable() {
    if (gdprtext) LocalizationExtention::setTextWithID(*gdprtext, "txtPrivacyPolicyDesc");
    if (btnTerms) btnTerms->SetActive(true);
    if (bottom) bottom->SetActive(false);
}

// Nothing may stay blocked behind a popup that only its own buttons can close.
void GDPRPopup::Start() {
    InputController::Instance().EnableInput(false);
}

void GDPRPopup::OnAcceptButtonPressed() {
    PressButton(*this, "OnAcceptButton");
}
void GDPRPopup::OnPrivacyPolicyButtonPressed() {
    PressButton(*this, "OnPrivacyPolicyButton");
}
void GDPRPopup::OnTermsOfServicesButtonPressed() {
    PressButton(*this, "OnTermsOfServicesButton");
}

void GDPRPopup::OnAcceptButton() {
    engine::Prefs::SetInt("GDPRPopup", 1);
    if (UserProfile* profile = UserProfile::Instance()) profile->IsGdprDone = true;
    if (SDKInitializer::Exists()) SDKInitializer::Instance().InitializeSDKs();
    if (MainMenu* menu = MainMenu::Instance(); menu && menu->HasMethod("OnDisplayHelpTips")) {
        menu->Invoke("OnDisplayHelpTips", kHelpTipsDelay);
    }
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    // The block's end releases the rotation, which the recorded answer now allows.
    InputController::Instance().DisableInputForDelay(kCloseBlock);
}

void GDPRPopup::OnPrivacyPolicyButton() {
    engine::Device::OpenURL(Constants::PrivacyPolicyBaseURL + "privacypolicy.html#privacy/");
}

void GDPRPopup::OnTermsOfServicesButton() {
    engine::Device::OpenURL(Constants::PrivacyPolicyBaseURL + "privacypolicy.html#terms/");
}

}  // namespace game
