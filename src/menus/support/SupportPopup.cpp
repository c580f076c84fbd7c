/*
 * Runs the support form from the first keystroke to the cloud's answer. Each edit or type change
 * clears marks that no longer apply and works out afresh whether the send button is live.
 * OnSendButton checks everything again, sets isSending, starts a timer and hands the request to
 * the database manager. The answer, the timer and a missing manager all end in OnRequestAnswered,
 * where isSending decides whether a request is still open. PressButton and Invoke reach methods by
 * name, so Awake must register each name they use.
 */
#include "menus/support/SupportPopup.h"

#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "cloud/DataBaseManager.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/support/SupportRules.h"
#include "menus/support/SupportTypeList.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

constexpr float kCentreDelay = 0.5f;

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The same ink the form's builder gives the send label; SetSendButtonLook changes only its alpha,
// so the two colours should be changed together.
const engine::Color kLabelInk = engine::Color::FromRgba8(104, 60, 5);

}  // namespace

bool SupportPopup::OnValidateInput(char32_t c) {
    return support_rules::IsTypable(c);
}

void SupportPopup::Awake() {
    RegisterMethod("OnSendButton", &SupportPopup::OnSendButton);
    RegisterMethod("OnCloseButton", &SupportPopup::OnCloseButton);
    RegisterMethod("CentreFieldTexts", &SupportPopup::CentreFieldTexts);
    RegisterMethod("AnswerTimedOut", &SupportPopup::AnswerTimedOut);
}

void SupportPopup::OnEnable() {
    for (const auto& field : {EmailText, MessageText}) {
        if (field) field->onValidateInput = &SupportPopup::OnValidateInput;
    }
    if (EmailText) EmailText->ActivateInputField();
    SetSendButtonLook(false);
    // Cleared first, so enabling the form again does not list each type twice. Start copies this
    // list into the drop-down and relies on it being filled by then.
    dropdownOptions.clear();
    for (const char* id : kTypeIds) dropdownOptions.push_back(LocalizationExtention::GetTextFromID(id));
}

void SupportPopup::Start() {
    if (dropdown) {
        dropdown->ClearOptions();
        dropdown->AddOptions(dropdownOptions);
    }
    Invoke("CentreFieldTexts", kCentreDelay);
}

void SupportPopup::OnDisable() {
    for (const auto& field : {EmailText, MessageText}) {
        if (field) field->onValidateInput = nullptr;
    }
}

void SupportPopup::CentreFieldTexts() {
    for (const auto& field : {EmailText, MessageText}) {
        if (!field || !field->textComponent) continue;
        if (auto* rect = field->textComponent->GetComponent<engine::RectTransform>())
            rect->SetPivot({0.5f, 0.5f});
    }
}

std::string SupportPopup::Email() const {
    return EmailText ? EmailText->text() : std::string();
}

std::string SupportPopup::Message() const {
    return MessageText ? MessageText->text() : std::string();
}

void SupportPopup::Dropdown_ChangedIndex(int index) {
    dropdownIndex = index;
    if (txtDropdownPlaceholder) {
        // Index 0 is the resting entry and is drawn faintly, with an alpha of 76 out of 255, so it
        // reads as a placeholder; any other index gets a darker ink.
        txtDropdownPlaceholder->color =
            index == 0 ? engine::Color::FromRgba8(60, 80, 102, 76) : engine::Color::FromRgba8(45, 45, 45);
    }
    if (index != 0) SetActive(DropDownFailed, false);
    UpdateSendButton();
}

void SupportPopup::OnValueChange(const std::string& /*text*/) {
    // The mark goes once the trimmed address has two characters, well before it is valid: " a "
    // counts as one and keeps the mark, "ab" clears it. Whether the form may go is left to
    // UpdateSendButton.
    if (support_rules::CharacterCount(support_rules::Trimmed(Email())) > 1) SetActive(EmailFailed, false);
    if (!Message().empty()) SetActive(ContentFailed, false);
    if (dropdownIndex != 0) SetActive(DropDownFailed, false);
    UpdateSendButton();
}

void SupportPopup::UpdateSendButton() {
    // The isSending test keeps the button at rest when the player edits a field while a request is
    // open.
    SetSendButtonLook(!isSending && support_rules::CanSend(dropdownIndex, Email(), Message()));
}

void SupportPopup::SetSendButtonLook(bool enabled) {
    if (!SendButton) return;
    SendButton->interactable = enabled;
    if (auto* image = SendButton->GetComponent<engine::Image>())
        image->color = engine::Color(1, 1, 1, enabled ? 1 : 0.6f);
    // The label is found by its object name, so the name must match the one used where the button
    // is built. A button without such a label still gets its new state and image colour.
    if (engine::GameObject* label = SendButton->gameObject().FindChild("txt-send")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            engine::Color ink = kLabelInk;
            ink.a = enabled ? 1.0f : 20.0f / 255.0f;
            text->color = ink;
        }
    }
}

void SupportPopup::OnSendButtonPressed() {
    // Drops presses while the button rests. OnSendButton still checks the fields itself and does
    // not rely on this.
    if (SendButton && !SendButton->interactable) return;
    PressButton(*this, "OnSendButton");
}

void SupportPopup::OnSendButton() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->isInternetAvailable(false)) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    const bool emailGood = support_rules::IsUsableEmail(Email());
    // Address and message are marked before the type check returns, so a single pass can show all
    // three marks.
    SetActive(EmailFailed, !emailGood);
    const bool messageGood = !Message().empty();
    SetActive(ContentFailed, !messageGood);
    if (dropdownIndex == 0) {
        SetActive(DropDownFailed, true);
        SetSendButtonLook(false);
        return;
    }
    SetActive(DropDownFailed, false);
    // Also stops a second request while one is open. The button comes back through
    // UpdateSendButton, on the next edit that completes the form or when the request fails.
    if (!emailGood || !messageGood || isSending) {
        SetSendButtonLook(false);
        return;
    }
    // The request carries the localized text of the type, not its id: index 2 sends the text found
    // for "txt_support_type3". An index past the end of the list sends an empty type.
    const std::string type = dropdownIndex < static_cast<int>(dropdownOptions.size())
                                 ? dropdownOptions[static_cast<std::size_t>(dropdownIndex)]
                                 : std::string();
    // Must be set before OnRequestAnswered can run, as that method ignores an answer while no
    // request is open. This also holds for the direct call below, made when there is no database
    // manager.
    isSending = true;
    SetActive(NotSent, false);
    SetSendButtonLook(false);
    Invoke("AnswerTimedOut", kAnswerSeconds);
    if (!DataBaseManager::Exists()) {
        OnRequestAnswered(false);
        return;
    }
    // The answer may come after the form is gone; the handle then tests false and the answer is
    // dropped.
    engine::Handle<SupportPopup> self(this);
    DataBaseManager::Instance().SendSupportDataToAWS(support_rules::Trimmed(Email()), Message(), type,
                                                     [self](bool stored) {
                                                         if (self) self->OnRequestAnswered(stored);
                                                     });
}

void SupportPopup::AnswerTimedOut() {
    if (!isSending) return;
    engine::Log::Warning("support: no answer from the cloud; the request counts as not sent");
    OnRequestAnswered(false);
}

void SupportPopup::OnRequestAnswered(bool stored) {
    if (!isSending) return;  // the answer came after the wait was given up
    // Reset before UpdateSendButton, which would otherwise keep the button at rest after a
    // failure.
    isSending = false;
    // A timer left running could fire during the player's next try and count that request as
    // failed too early.
    CancelInvoke("AnswerTimedOut");
    if (!stored) {
        // What the player typed stays, so a second try is one tap.
        SetActive(NotSent, true);
        UpdateSendButton();
        return;
    }
    engine::Log::Info("support: the request is stored");
    StackManager* stack = StackManager::Instance();
    // Goes back only if this form is on top; otherwise the call would act on whatever screen lies
    // over it. The code after this uses no members of the form, which may be on its way out.
    if (stack && stack->PeekScreen() == &gameObject()) stack->OnBackButtonPressed(true);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::GameObject* notice = engine::Templates::Instantiate("SupportNotification", canvas);
    if (!notice) return;
    notice->SetName("Support_Notification");
    notice->transform().localScale = engine::Vector3::one();
    if (auto* rect = notice->GetComponent<engine::RectTransform>()) {
        // The notice's root is stretched over its parent, so a zero size delta makes it exactly as
        // large as the canvas.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
}

void SupportPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void SupportPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
