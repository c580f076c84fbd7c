#include "services/GDPRPopup.h"

#include <cmath>
#include <string>
#include <string_view>

#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/time/DateTime.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace {
constexpr float kCloseBlock = 0.5f;
constexpr const char* kPrivacyPolicyVersion = "1.0.0";
}  // namespace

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

std::string GDPRPopup::ConsentTimeStampNow() {
    const double seconds = engine::DateTime::UtcNow().ToUnixSeconds();
    return std::to_string(static_cast<long long>(std::floor(seconds)));
}

std::string GDPRPopup::RecordConsent() {
    const std::string now = ConsentTimeStampNow();
    engine::Prefs::SetInt("GDPRPopup", 1);
    // This popup asks no personalised-ads question, so there is nothing left to wait for: without this
    // the services would only start on the next launch, after the menu settles the answer.
    engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
    engine::Prefs::SetInt("ConsentReceived", 1);
    engine::Prefs::SetString("ConsentTimeStamp", now);
    const bool choiceMade = engine::Prefs::GetInt("ads_personalized_modified", 0) == 1;
    if (!choiceMade) {
        engine::Prefs::SetInt("ads_personalized_status", 1);
        engine::Prefs::SetString("ads_personalized_timeStamp", now);
    }
    // The run's record follows, so what the services report from it matches the answer.
    GDPRController::GDPR_Data& record = GDPRController::UserGDPR_Data;
    record.ConsentReceived = true;
    record.ConsentTimeStamp = now;
    record.PrivacyPolicyVersion = kPrivacyPolicyVersion;
    if (!choiceMade) {
        record.ads_personalized_status = true;
        record.ads_personalized_timeStamp = now;
    }
    return now;
}

void GDPRPopup::OnAcceptButton() {
    // The profile's copy, the services and the menu's tips follow the preferences, in that order.
    OnConsentGivenEvent.Invoke(RecordConsent(), std::string_view{kPrivacyPolicyVersion});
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
