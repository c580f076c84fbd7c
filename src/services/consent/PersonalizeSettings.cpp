// The screens the settings open to change the personalised-ads choice later, the terms screen with its
// choice before consent, and the legal screen that leads to the erasure screens.

#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Toggle.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/consent/ConsentHooks.h"
#include "services/consent/ConsentScreenKit.h"
#include "services/consent/ConsentScreens.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace kit = consent_kit;

namespace {

constexpr const char* kPrivacyAnchor = "#privacy/";
constexpr const char* kTermsAnchor = "#terms/";

// Records an explicit choice and stores it at once. The modified flag makes NewGdprPopup::Accept
// treat the matter as settled and skip the offer, and the new time stamp lets the choice win over
// an older one in the cloud merge.
void SetChoice(bool personalised) {
    GDPR_Data& record = GDPRController::UserGDPR_Data;
    record.ads_personalized_status = personalised;
    record.ads_personalized_modified = true;
    record.ads_personalized_timeStamp = kit::Now();
    GDPRController::SetGDPR_Data();
}

template <class T>
void RegisterPolicyLinks(T& screen) {
    // The click handlers pass these two names to Press as plain strings, so a name changed here
    // must be changed in each screen that uses it.
    screen.RegisterMethod("OpenURL", [] { kit::OpenPolicyPage(kPrivacyAnchor); });
    screen.RegisterMethod("OpenTermsOfURL", [] { kit::OpenPolicyPage(kTermsAnchor); });
}

}  // namespace

const char* consent_screens::PersonalizeScreenName() {
    // The name tells what the screen offers, not the present state: a player with personalised ads
    // on gets the screen that turns them off.
    return GDPRController::UserGDPR_Data.ads_personalized_status ? "PersonalizeOfferOff"
                                                                 : "PersonalizeOfferOn";
}

// ---- "PersonalizeOfferOff" ----------------------------------------------------------------------------

void PersonalizeOfferOff::Awake() {
    // Each button has a pair of methods: the click handler only passes a name to Press, and the
    // method registered under that name does the work. The two spellings must agree.
    RegisterMethod("OnOffClick", &PersonalizeOfferOff::OnOffClick);
    RegisterMethod("onClick", &PersonalizeOfferOff::onClick);
    RegisterPolicyLinks(*this);
}
void PersonalizeOfferOff::OnOffButtonClick() {
    kit::Press(*this, "OnOffClick", 0.5f, 0.3f);
}
void PersonalizeOfferOff::OnCloseButonClick() {
    kit::Press(*this, "onClick", 0, 0.3f);
}
void PersonalizeOfferOff::onPrivacyPolicyClicked() {
    kit::Press(*this, "OpenURL", 0.3f, 0.3f);
}
void PersonalizeOfferOff::onTermsPolicyClicked() {
    kit::Press(*this, "OpenTermsOfURL", 0.3f, 0.3f);
}
void PersonalizeOfferOff::OnOffClick() {
    // Nothing is stored yet. This screen stays open beneath the confirmation, whose Agree stores
    // the choice and whose OnDisable then closes the screen below it. The name is spelled as the
    // offer screen spells it too.
    kit::Open("PersonalizeOfferOffConfiration");
}
void PersonalizeOfferOff::onClick() {
    kit::Close(*this);
}

// ---- "PersonalizeOfferOn" -----------------------------------------------------------------------------

void PersonalizeOfferOn::Awake() {
    RegisterMethod("PersonalizeOn", &PersonalizeOfferOn::PersonalizeOn);
    RegisterMethod("OnClose", &PersonalizeOfferOn::OnClose);
    RegisterPolicyLinks(*this);
}
void PersonalizeOfferOn::OnPersonalizeOn() {
    kit::Press(*this, "PersonalizeOn", 0.5f, 0.3f);
}
void PersonalizeOfferOn::OnCloseButton() {
    kit::Press(*this, "OnClose", 0.5f, 0.3f);
}
void PersonalizeOfferOn::onPrivacyPolicyClicked() {
    kit::Press(*this, "OpenURL", 0.3f, 0.3f);
}
void PersonalizeOfferOn::onTermsPolicyClicked() {
    kit::Press(*this, "OpenTermsOfURL", 0.3f, 0.3f);
}
void PersonalizeOfferOn::PersonalizeOn() {
    // Turning ads on needs no confirmation. The choice is stored first, so that the profile push
    // and ApplyAdsValue come after the record holds the new value.
    SetChoice(true);
    ConsentHooks::Call(ConsentHooks::PushPersonalizeData);
    kit::Close(*this);
    kit::ApplyAdsValue();
}
void PersonalizeOfferOn::OnClose() {
    kit::Close(*this);
}

// ---- the terms screen -----------------------------------------------------------------------------------

void PersonalizeOfferTermsAndPolicy::Awake() {
    RegisterMethod("OnPersonalizeAcceptInvoke", &PersonalizeOfferTermsAndPolicy::OnPersonalizeAcceptInvoke);
    RegisterMethod("OnDeniedPersonalizeInvoke", &PersonalizeOfferTermsAndPolicy::OnDeniedPersonalizeInvoke);
    RegisterMethod("OnClose", &PersonalizeOfferTermsAndPolicy::OnClose);
    RegisterPolicyLinks(*this);
}

void PersonalizeOfferTermsAndPolicy::Start() {
    const bool personalised = GDPRController::UserGDPR_Data.ads_personalized_status;
    // Set without notifying, so that showing the stored choice does not run the handlers below,
    // which would play the tap sound and schedule a change.
    if (PersonalizeOn) PersonalizeOn->SetIsOnWithoutNotify(personalised);
    if (Personalizeoff) Personalizeoff->SetIsOnWithoutNotify(!personalised);
    isFirstTime = false;
}

void PersonalizeOfferTermsAndPolicy::OnPersonalizeAccept(bool isOn) {
    // One of the two is always on: a tap on the one that is on leaves it on.
    if (!isOn) {
        // The toggle has already gone off by the time this runs. It is put back on only if the
        // other one is off too; otherwise the other holds the choice and this one stays off.
        if (PersonalizeOn && Personalizeoff && !Personalizeoff->isOn())
            PersonalizeOn->SetIsOnWithoutNotify(true);
        return;
    }
    if (Personalizeoff) Personalizeoff->SetIsOnWithoutNotify(false);
    // Input is blocked for the same 0.5 that the Invoke below waits, which keeps a second tap from
    // landing before the first has been acted on.
    InputController::Instance().DisableInputForDelay(0.5f);
    if (!isFirstTime) UIAudioController::Instance().OnButtonTap();
    isFirstTime = false;
    Invoke("OnPersonalizeAcceptInvoke", 0.5f);
}

void PersonalizeOfferTermsAndPolicy::OnDeniedPersonalize(bool isOn) {
    // The mirror of OnPersonalizeAccept: a tap on the lit "off" toggle lights it again and
    // schedules nothing.
    if (!isOn) {
        if (PersonalizeOn && Personalizeoff && !PersonalizeOn->isOn())
            Personalizeoff->SetIsOnWithoutNotify(true);
        return;
    }
    if (PersonalizeOn) PersonalizeOn->SetIsOnWithoutNotify(false);
    InputController::Instance().DisableInputForDelay(0.5f);
    if (!isFirstTime) UIAudioController::Instance().OnButtonTap();
    isFirstTime = false;
    Invoke("OnDeniedPersonalizeInvoke", 0.5f);
}

void PersonalizeOfferTermsAndPolicy::OnPersonalizeAcceptInvoke() {
    // Choosing what already holds changes nothing: the modified flag and the time stamp keep their
    // values and the screen stays open.
    if (GDPRController::UserGDPR_Data.ads_personalized_status) return;
    SetChoice(true);
    kit::Close(*this);
    kit::ApplyAdsValue();
}

void PersonalizeOfferTermsAndPolicy::OnDeniedPersonalizeInvoke() {
    // Declining stores nothing here. The confirmation opens only while the record still says
    // personalised, and it is TermsAndPolicyConfirmation::Agree that changes that.
    if (!GDPRController::UserGDPR_Data.ads_personalized_status) return;
    engine::GameObject* confirmation = kit::Open("PersonalizeOfferTemsPolicyConfirmation");
    // The confirmation is handed this screen's object so that, as it closes, it can either close
    // this screen or have its toggles put back.
    if (auto* screen = confirmation ? confirmation->GetComponent<TermsAndPolicyConfirmation>() : nullptr)
        screen->TermsAndPolicyObj = &gameObject();
}

void PersonalizeOfferTermsAndPolicy::OnBackFromConfirmation() {
    // Put back quietly: the confirmation was turned down, nothing changed.
    isFirstTime = true;
    // "On" is the right state to return to, because the confirmation is opened only while the
    // stored choice is on.
    if (PersonalizeOn) PersonalizeOn->SetIsOnWithoutNotify(true);
    if (Personalizeoff) Personalizeoff->SetIsOnWithoutNotify(false);
    isFirstTime = false;
}

void PersonalizeOfferTermsAndPolicy::OnCloseButtonClick() {
    kit::Press(*this, "OnClose", 0.5f, 0.3f);
}
void PersonalizeOfferTermsAndPolicy::onPrivacyPolicyClicked() {
    kit::Press(*this, "OpenURL", 0.3f, 0.3f);
}
void PersonalizeOfferTermsAndPolicy::onTermsPolicyClicked() {
    kit::Press(*this, "OpenTermsOfURL", 0.3f, 0.3f);
}
void PersonalizeOfferTermsAndPolicy::OnClose() {
    kit::Close(*this);
}

// ---- the terms screen's confirmation ------------------------------------------------------------------

void TermsAndPolicyConfirmation::Awake() {
    RegisterMethod("Agree", &TermsAndPolicyConfirmation::Agree);
    RegisterMethod("GoBack", &TermsAndPolicyConfirmation::GoBack);
}

void TermsAndPolicyConfirmation::OnDisable() {
    // The reference is moved to a local and cleared before use, so a second disable finds nothing
    // to do. With no terms screen handed over, closing the confirmation has no further effect.
    engine::GameObject* terms = TermsAndPolicyObj.get();
    TermsAndPolicyObj = nullptr;
    if (!terms) return;
    // After Agree the terms screen is closed as well. Closing without it counts as turning the
    // confirmation down, and the toggles go back to "on".
    if (OnAgreeClick) {
        if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(*terms);
        return;
    }
    if (auto* screen = terms->GetComponent<PersonalizeOfferTermsAndPolicy>())
        screen->OnBackFromConfirmation();
}

void TermsAndPolicyConfirmation::OnAgree() {
    kit::Press(*this, "Agree", 0.5f, 0.3f);
}
void TermsAndPolicyConfirmation::OnGoBack() {
    kit::Press(*this, "GoBack", 0.5f, 0.3f);
}

void TermsAndPolicyConfirmation::Agree() {
    SetChoice(false);
    // Must be set before Close, since OnDisable reads it to tell an agreement from a refusal. Set
    // later, it could leave the terms screen open with its toggles back on "on".
    OnAgreeClick = true;
    kit::Close(*this);
    kit::ApplyAdsValue();
}

void TermsAndPolicyConfirmation::GoBack() {
    // Needs no more than closing: OnDisable has the terms screen's toggles put back.
    kit::Close(*this);
}

// ---- the legal screen ---------------------------------------------------------------------------------

void PersonalizeLegal::Awake() {
    RegisterMethod("DataRequest", &PersonalizeLegal::DataRequest);
    RegisterMethod("OnClose", &PersonalizeLegal::OnClose);
    RegisterPolicyLinks(*this);
}
void PersonalizeLegal::OnDataRequestButtonPress() {
    kit::Press(*this, "DataRequest", 0.5f, 0.3f);
}
void PersonalizeLegal::OnCloseButtonClick() {
    kit::Press(*this, "OnClose", 0.5f, 0.3f);
}
void PersonalizeLegal::onPrivacyPolicyClicked() {
    kit::Press(*this, "OpenURL", 0.3f, 0.3f);
}
void PersonalizeLegal::onTermsPolicyClicked() {
    kit::Press(*this, "OpenTermsOfURL", 0.3f, 0.3f);
}
void PersonalizeLegal::DataRequest() {
    // Closes itself first, so the erasure screen does not open on top of it.
    kit::Close(*this);
    // The presence of the key decides, not its value: while a due time is stored the player gets
    // the pending request with its withdrawal, otherwise the request form. After
    // CancelDataDeleteReq removes the key, the form is offered again.
    kit::Open(engine::Prefs::HasKey("DataEraseEndDate") ? "PersonalizeDataDeleteInfo"
                                                        : "PersonalizeDataDeleteRequest");
}
void PersonalizeLegal::OnClose() {
    kit::Close(*this);
}

}  // namespace game
