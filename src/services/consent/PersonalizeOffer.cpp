// The personalised-ads offer a consent-region player answers after consent, and the confirmation a
// decline goes through. The services start as the offer closes, once it is answered.

#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/consent/ConsentHooks.h"
#include "services/consent/ConsentScreenKit.h"
#include "services/consent/ConsentScreens.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace kit = consent_kit;

namespace {

// The choice, its time and that it was made; stored at once.
void StoreChoice(bool personalised) {
    GDPR_Data& record = GDPRController::UserGDPR_Data;
    record.ads_personalized_status = personalised;
    record.ads_personalized_modified = true;
    record.ads_personalized_timeStamp = kit::Now();
    GDPRController::SetGDPR_Data();
}

}  // namespace

// ---- the offer ---------------------------------------------------------------------------------------

void PersonalizeOfferAccept::Awake() {
    RegisterMethod("Accept", &PersonalizeOfferAccept::Accept);
    RegisterMethod("Thanks", &PersonalizeOfferAccept::Thanks);
}

void PersonalizeOfferAccept::Start() {
    if (!Description) return;
    std::string text;
    for (const char* id :
         {"txtRewardsAdsDesc_1", "txtRewardsAdsDesc_2", "txtRewardsAdsDesc_3", "txtRewardsAdsDesc_4"}) {
        if (!text.empty()) text += "\n";
        text += LocalizationExtention::GetTextFromID(id);
    }
    LocalizationExtention::setText(*Description, text);
}

bool PersonalizeOfferAccept::OnBackButton() {
    return engine::Prefs::GetInt("PersonalizeOfferAcceptSet", -1) == 1;
}

void PersonalizeOfferAccept::OnDisable() {
    // Does nothing until the offer is answered, and nothing a second time.
    ConsentHooks::Call(ConsentHooks::StartServices);
    ConsentHooks::Call(ConsentHooks::ShowMenuTips);
    if (InputController* input = InputController::Exists() ? &InputController::Instance() : nullptr)
        input->DisableInputForDelay(0.5f);
}

void PersonalizeOfferAccept::OnAccept() {
    kit::Press(*this, "Accept", 0.5f, 0.3f);
}
void PersonalizeOfferAccept::OnThanks() {
    kit::Press(*this, "Thanks", 0.5f, 0.3f);
}

void PersonalizeOfferAccept::Accept() {
    engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
    // Stored at once, as every other answer is: a run that ends before the next store must not lose it.
    StoreChoice(true);
    kit::ApplyAdsValue();
    kit::Close(*this);
}

void PersonalizeOfferAccept::Thanks() {
    kit::Open("PersonalizeOfferOffConfiration");
}

// ---- the turn-off confirmation -------------------------------------------------------------------------

void PersonalizeOfferOffConfirmation::Awake() {
    RegisterMethod("Agree", &PersonalizeOfferOffConfirmation::Agree);
    RegisterMethod("GoBack", &PersonalizeOfferOffConfirmation::GoBack);
}

void PersonalizeOfferOffConfirmation::OnEnable() {
    below_ = kit::ScreenBelow(gameObject());
}

void PersonalizeOfferOffConfirmation::OnDisable() {
    if (IsGoback || !below_) return;
    engine::GameObject& below = *below_;
    below_ = nullptr;
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(below);
}

void PersonalizeOfferOffConfirmation::OnAgree() {
    kit::Press(*this, "Agree", 0.5f, 0.3f);
}
void PersonalizeOfferOffConfirmation::OnGoBack() {
    kit::Press(*this, "GoBack", 0.5f, 0.3f);
}

void PersonalizeOfferOffConfirmation::Agree() {
    engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
    IsGoback = false;
    StoreChoice(false);
    ConsentHooks::Call(ConsentHooks::PushPersonalizeData);
    if (!below_) below_ = kit::ScreenBelow(gameObject());
    kit::Close(*this);
    kit::ApplyAdsValue();
}

void PersonalizeOfferOffConfirmation::GoBack() {
    kit::Close(*this);
}

}  // namespace game
