// The consent question of the first launch. A player outside the consent region (or one who already
// chose on the terms screen) is done with one tap; a consent-region player goes on to the
// personalised-ads offer and the outside services wait for that answer.

#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/InputController.h"
#include "services/consent/ConsentHooks.h"
#include "services/consent/ConsentScreenKit.h"
#include "services/consent/ConsentScreens.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace kit = consent_kit;

void NewGdprPopup::Awake() {
    RegisterMethod("Accept", &NewGdprPopup::Accept);
    RegisterMethod("TermsAndPolicy", &NewGdprPopup::TermsAndPolicy);
}

void NewGdprPopup::OnEnable() {
    if (comBtnTerms) comBtnTerms->SetActive(true);
    // The store's answer brings the price currency to the region test; an accept before it arrives
    // goes by the stored value.
    ConsentHooks::Call(ConsentHooks::ConnectStore);
}

void NewGdprPopup::OnAcceptButton() {
    kit::Press(*this, "Accept", 1.0f, 1.0f);
}

void NewGdprPopup::OnTermsAndPolicy() {
    kit::Press(*this, "TermsAndPolicy", 0.5f, 1.0f);
}

void NewGdprPopup::Accept() {
    GDPR_Data& record = GDPRController::UserGDPR_Data;
    const std::string now = kit::Now();
    engine::Prefs::SetInt("GDPRPopup", 1);
    record.ConsentReceived = true;
    record.ConsentTimeStamp = now;
    if (const GDPRController* controller = GDPRController::Registered()) {
        record.PrivacyPolicyVersion = controller->PrivacyPolicyVersion;
    } else {
        record.PrivacyPolicyVersion = "1.0.0";
    }
    const bool settled = !record.GDPR_user || record.ads_personalized_modified;
    if (settled) {
        engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
        if (!record.ads_personalized_modified) {
            record.ads_personalized_status = true;
            record.ads_personalized_timeStamp = now;
        }
    } else {
        engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 0);
    }
    GDPRController::SetGDPR_Data();
    kit::ApplyAdsValue();
    if (ConsentHooks::RecordInProfile) ConsentHooks::RecordInProfile(now, record.PrivacyPolicyVersion);

    if (settled) {
        ConsentHooks::Call(ConsentHooks::StartServices);
        ConsentHooks::Call(ConsentHooks::ShowMenuTips);
        kit::Close(*this);
        InputController::Instance().DisableInputForDelay(0.5f);
        return;
    }
    kit::Close(*this);
    kit::Open("PersonalizeOfferAccept");
}

void NewGdprPopup::TermsAndPolicy() {
    kit::Open("PersonalizeOfferTermsAndPolicy");
}

}  // namespace game
