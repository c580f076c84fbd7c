/*
 * Runs the feedback form: it checks the fields when the player sends, marks what is missing and
 * closes the form once it is complete. Edits arrive in OnValueChangeText, which only takes marks
 * away; marks are set in OnSendButton alone. Both buttons go through PressButton by method name,
 * so Awake must register the names used there.
 */
#include "menus/support/FeedBackPopup.h"

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/InputField.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/support/SupportRules.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void FeedBackPopup::Awake() {
    RegisterMethod("OnSendButton", &FeedBackPopup::OnSendButton);
    RegisterMethod("OnCloseButton", &FeedBackPopup::OnCloseButton);
}

void FeedBackPopup::OnEnable() {
    if (SubmissionText) SubmissionText->ActivateInputField();
}

std::string FeedBackPopup::TextOf(const engine::Handle<engine::InputField>& field) const {
    // A field that is not set reads as empty text, so the checks treat it like one the player left
    // blank.
    return field ? field->text() : std::string();
}

void FeedBackPopup::OnValueChangeText(const std::string& /*text*/) {
    if (support_rules::CharacterCount(support_rules::Trimmed(TextOf(EmailText))) > 1)
        SetActive(EmailFailed, false);
    if (!TextOf(SubmissionText).empty()) SetActive(SubmissionFailed, false);
    if (!TextOf(NameText).empty()) SetActive(NameFailed, false);
}

void FeedBackPopup::OnSendButtonPressed() {
    PressButton(*this, "OnSendButton", ButtonSound::Close);
}

void FeedBackPopup::OnSendButton() {
    UserProfile* profile = UserProfile::Instance();
    // A missing profile counts as no connection. This path returns before any field is checked, so
    // the marks and the typed text stay as they were.
    if (!profile || !profile->isInternetAvailable(false)) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    InputController::Instance().DisableInputForDelay(1);
    // The address is optional here: a good one clears its mark, a missing or bad one stops nothing.
    if (support_rules::IsUsableEmail(TextOf(EmailText))) SetActive(EmailFailed, false);
    const bool hasMessage = !TextOf(SubmissionText).empty();
    // The message is marked before the name check can return, so one press shows both marks when
    // both fields are empty.
    if (!hasMessage) SetActive(SubmissionFailed, true);
    if (TextOf(NameText).empty()) {
        SetActive(NameFailed, true);
        return;
    }
    SetActive(NameFailed, false);
    if (!hasMessage) return;
    engine::Prefs::SetInt(kGivenKey, 1);
    OnCloseButton();
}

void FeedBackPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void FeedBackPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
