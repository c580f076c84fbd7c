// The support and feedback forms' trees and the thank-you notice: one card each, rounded fields with a
// red mark beside them for what is missing, and the send button.

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "frame/fx/AutoDestroy.h"
#include "frame/widgets/PopupWidgets.h"
#include "menus/support/FeedBackPopup.h"
#include "menus/support/SupportPopup.h"
#include "menus/support/SupportTypeList.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// Shared by the fields, the drop-down and the x of their marks. A field centred at -20 ends at
// 215; its mark is centred at 470 / 2 + 12 = 247 and 40 wide, so it starts at 227, a gap of 12,
// and ends at 267, inside the card's half width of 300.
constexpr float kFieldWidth = 470;

// Builds a rounded box with two texts laid over each other, the typed one and the hint, and hands
// both to the input field. The placeholder comes as an id together with a written-out text.
engine::InputField& Field(GameObject& card, const char* name, Vector2 position, Vector2 size,
                          const char* placeholderID, const char* placeholder) {
    GameObject& field = GameObject::Create(name, &card);
    W::Place(field, {0.5f, 0.5f}, position, size);
    auto& body = W::RoundedImage(field, size, 16, Color::white());
    auto& input = field.AddComponent<engine::InputField>();
    input.targetGraphic = &body;
    engine::Text& typed = W::Label(field, "Text", "", "", 28);
    typed.resizeTextForBestFit = false;
    // Height tells the two kinds of field apart: the 250 high message boxes start at the top left,
    // the 76 high single lines are centred vertically.
    typed.alignment = size.y > 100 ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleLeft;
    typed.color = W::InkColor();
    // On a stretched rect a negative size delta is an inset: a 470 by 76 field leaves 438 by 60
    // for the text. The hint below gets the same inset and alignment, so typing starts where the
    // hint stood.
    W::Stretch(typed.gameObject()).SetSizeDelta({-32, -16});
    input.textComponent = &typed;
    engine::Text& hint = W::Label(field, "Placeholder", placeholderID, placeholder, 26);
    hint.alignment = typed.alignment;
    hint.color = Color::FromRgba8(160, 160, 170);
    W::Stretch(hint.gameObject()).SetSizeDelta({-32, -16});
    input.placeholder = &hint;
    return input;
}

// A red "!" beside a field, shown while what the field holds stops the form.
GameObject& FailedMark(GameObject& card, const char* name, Vector2 position) {
    GameObject& mark = GameObject::Create(name, &card);
    W::Place(mark, {0.5f, 0.5f}, position, {40, 40});
    auto& dot = mark.AddComponent<engine::Image>();
    dot.sprite = W::CircleSprite(40);
    dot.color = W::RedColor();
    // The dot takes no touches, so it cannot block what lies under it.
    dot.raycastTarget = false;
    engine::Text& bang = W::Label(mark, "Text", "", "!", 28);
    bang.color = Color::white();
    W::Stretch(bang.gameObject());
    // Marks start hidden; the forms switch them through the handles set by the builders below.
    mark.SetActive(false);
    return mark;
}

// Both forms use this button, but only the support form keeps a handle to it and dims it. On the
// feedback form it stays live, and the checks happen after the press.
engine::Button& SendButton(GameObject& card, Vector2 position, const char* txtID, const char* authored) {
    GameObject& send = GameObject::Create("SendButton", &card);
    W::Place(send, {0.5f, 0.5f}, position, {280, 84});
    send.AddComponent<engine::Image>().sprite =
        W::RoundedSprite({280, 84}, 26, Color::FromRgba8(250, 196, 60));
    auto& button = send.AddComponent<engine::Button>();
    // SupportPopup::SetSendButtonLook looks this label up by the name "txt-send"; under another
    // name it would no longer be dimmed with the button.
    engine::Text& label = W::Label(send, "txt-send", txtID, authored, 34);
    label.color = Color::FromRgba8(104, 60, 5);
    W::Stretch(label.gameObject()).SetSizeDelta({-24, -10});
    return button;
}

// Builds the drop-down from a caption that toggles it and a hidden list with one row for each
// entry of kTypeIds. Choices travel back to the form through the list's onValueChanged.
void BuildTypeList(GameObject& card, SupportPopup& popup) {
    GameObject& caption = GameObject::Create("Dropdown", &card);
    W::Place(caption, {0.5f, 0.5f}, {-20, 150}, {kFieldWidth, 76});
    W::RoundedImage(caption, {kFieldWidth, 76}, 16, Color::white());
    auto& list = caption.AddComponent<SupportTypeList>();
    caption.AddComponent<engine::Button>().onClick.AddListener(W::Call(list, &SupportTypeList::Toggle));
    engine::Text& shown = W::Label(caption, "Caption", "", "", 26);
    shown.alignment = engine::TextAnchor::MiddleLeft;
    // The same faint ink Dropdown_ChangedIndex uses for index 0, so the caption looks the same
    // before the first choice and after a return to the resting entry.
    shown.color = Color::FromRgba8(60, 80, 102, 76);
    W::Stretch(shown.gameObject()).SetSizeDelta({-80, -12});
    engine::Text& arrow = W::Label(caption, "Arrow", "", "v", 28);
    arrow.color = W::MutedInkColor();
    W::Place(arrow.gameObject(), {1, 0.5f}, {-30, 0}, {40, 40});
    list.captionText = &shown;
    // The form and the list share this one text: the list holds it as its caption, the form only
    // recolours it.
    popup.txtDropdownPlaceholder = &shown;

    // The open list hangs below the caption, over the fields under it.
    GameObject& options = GameObject::Create("List", &caption);
    constexpr float kItem = 64;
    const int count = static_cast<int>(std::size(SupportPopup::kTypeIds));
    // With four types the list is 4 * 64 = 256 high and its centre lies 256 / 2 + 4 = 132 below
    // the caption's lower edge, which leaves a gap of 4 between the two.
    W::Place(options, {0.5f, 0}, {0, -count * kItem / 2 - 4}, {kFieldWidth, count * kItem});
    W::RoundedImage(options, {kFieldWidth, count * kItem}, 14, Color::FromRgba8(252, 250, 246));
    for (int i = 0; i < count; ++i) {
        GameObject& item = GameObject::Create("Option" + std::to_string(i), &options);
        // Row centres lie 64 apart, from -32 for the first to -224 for the fourth. Each row is 60
        // high, so 4 remain free between neighbours.
        W::Place(item, {0.5f, 1}, {0, -kItem / 2 - i * kItem}, {kFieldWidth - 12, kItem - 4});
        // All but invisible, yet it gives the whole row a graphic for touches to land on, not just
        // its text.
        item.AddComponent<engine::Image>().color = Color(1, 1, 1, 0.001f);
        engine::Handle<SupportTypeList> handle(&list);
        // The index is captured by value, as each row must keep its own number after the loop has
        // moved on. The handle turns the click into nothing if the list is gone.
        item.AddComponent<engine::Button>().onClick.AddListener([handle, i] {
            if (handle) handle->Choose(i);
        });
        // Row texts start empty; the form passes the localized names to the list in Start.
        engine::Text& text = W::Label(item, "Text", "", "", 26);
        text.alignment = engine::TextAnchor::MiddleLeft;
        text.color = W::InkColor();
        W::Stretch(text.gameObject()).SetSizeDelta({-30, -6});
        // Rows are added in index order, so the position in items equals the number the row passes
        // to Choose and the position in kTypeIds.
        list.items.push_back(engine::Handle<GameObject>(&item));
    }
    options.SetActive(false);
    list.list = &options;
    engine::Handle<SupportPopup> form(&popup);
    // Holds the form by handle, so a choice reported after the form is gone does nothing.
    list.onValueChanged = [form](int index) {
        if (form) form->Dropdown_ChangedIndex(index);
    };
    popup.dropdown = &list;
}

// Builds the tree and fills the public handles SupportPopup works with. A handle left unset would
// not crash the form, as it tests each one before use, but the matching field, mark or button
// would stop taking part.
void BuildSupport(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<SupportPopup>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    GameObject& card = W::Panel(root, {600, 820});
    W::Place(W::Label(card, "Text-Title", "txtSupport", "Support", 42).gameObject(), {0.5f, 1}, {0, -56},
             {420, 64});
    W::CloseButton(card).onClick.AddListener(W::Call(popup, &SupportPopup::OnCloseButtonPressed));

    engine::Handle<SupportPopup> form(&popup);
    // Both fields share this callback. It may ignore which field changed, because OnValueChange
    // reads all the fields again itself.
    const auto changed = [form](const std::string& text) {
        if (form) form->OnValueChange(text);
    };
    engine::InputField& email =
        Field(card, "EmailText", {-20, 250}, {kFieldWidth, 76}, "txtEmailHint", "E-mail");
    email.onValueChanged.AddListener(changed);
    popup.EmailText = &email;
    popup.EmailFailed = &FailedMark(card, "EmailFailed", {kFieldWidth / 2 + 12, 250});
    popup.DropDownFailed = &FailedMark(card, "DropDownFailed", {kFieldWidth / 2 + 12, 150});
    engine::InputField& message =
        Field(card, "MessageText", {-20, -40}, {kFieldWidth, 250}, "txtMessageHint", "How can we help?");
    message.onValueChanged.AddListener(changed);
    popup.MessageText = &message;
    popup.ContentFailed = &FailedMark(card, "ContentFailed", {kFieldWidth / 2 + 12, -40});

    engine::Text& notSent = W::Label(card, "NotSent", "txtSupportNotSent", "Not sent. Please try again.", 26);
    notSent.color = W::RedColor();
    W::Place(notSent.gameObject(), {0.5f, 0.5f}, {0, -205}, {500, 50});
    // Hidden until a request fails; the form shows it in OnRequestAnswered and hides it again when
    // the next request starts.
    notSent.gameObject().SetActive(false);
    popup.NotSent = &notSent.gameObject();

    engine::Button& send = SendButton(card, {0, -300}, "txtSend", "Send");
    send.onClick.AddListener(W::Call(popup, &SupportPopup::OnSendButtonPressed));
    popup.SendButton = &send;
    // Last, so its open list lies over the fields.
    BuildTypeList(card, popup);
}

// Follows the layout of the support form with a name field in place of the type list. The message
// comes first here, and OnEnable puts the input focus on it.
void BuildFeedBack(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<FeedBackPopup>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    GameObject& card = W::Panel(root, {600, 820});
    W::Place(W::Label(card, "Text-Title", "txtFeedback", "Feedback", 42).gameObject(), {0.5f, 1}, {0, -56},
             {420, 64});
    W::CloseButton(card).onClick.AddListener(W::Call(popup, &FeedBackPopup::OnCloseButtonPressed));
    engine::Handle<FeedBackPopup> form(&popup);
    // One callback for all three fields; OnValueChangeText reads each field again, so it needs no
    // word of which one changed.
    const auto changed = [form](const std::string& text) {
        if (form) form->OnValueChangeText(text);
    };
    engine::InputField& message =
        Field(card, "SubmissionText", {-20, 110}, {kFieldWidth, 250}, "txtMessageHint", "How can we help?");
    message.onValueChanged.AddListener(changed);
    popup.SubmissionText = &message;
    popup.SubmissionFailed = &FailedMark(card, "SubmissionFailed", {kFieldWidth / 2 + 12, 110});
    engine::InputField& name =
        Field(card, "NameText", {-20, -80}, {kFieldWidth, 76}, "txtEnterName", "Enter a name");
    name.onValueChanged.AddListener(changed);
    popup.NameText = &name;
    popup.NameFailed = &FailedMark(card, "NameFailed", {kFieldWidth / 2 + 12, -80});
    engine::InputField& email =
        Field(card, "EmailText", {-20, -180}, {kFieldWidth, 76}, "txtEmailHint", "E-mail");
    email.onValueChanged.AddListener(changed);
    popup.EmailText = &email;
    popup.EmailFailed = &FailedMark(card, "EmailFailed", {kFieldWidth / 2 + 12, -180});
    SendButton(card, {0, -300}, "txtSend", "Send")
        .onClick.AddListener(W::Call(popup, &FeedBackPopup::OnSendButtonPressed));
}

// "SupportNotification": a thank-you banner over whatever is open; it goes by itself.
void BuildSupportNotification(GameObject& root) {
    W::Stretch(root);
    GameObject& banner = GameObject::Create("Banner", &root);
    W::Place(banner, {0.5f, 1}, {0, -150}, {500, 84});
    // The banner image takes no touches, and the root gets no raycaster, unlike the two forms.
    W::RoundedImage(banner, {500, 84}, 30, Color::FromRgba8(36, 40, 58, 235)).raycastTarget = false;
    engine::Text& text =
        W::Label(banner, "Text", "txtSupportThanks", "Thanks! Your message is on its way.", 28);
    text.color = Color::white();
    W::Stretch(text.gameObject()).SetSizeDelta({-30, -10});
    // Sits on the root, so the whole notice goes after the delay and not just the banner inside
    // it.
    root.AddComponent<AutoDestroy>().delayToDestory = 3.0f;
}

}  // namespace

// Registers the feedback form and the notice too, as FeedBackPopup has no registration of its own.
// It must run before any of the three is opened; OnRequestAnswered asks for "SupportNotification"
// by this exact name and shows no thanks if it gets nothing back.
void SupportPopup::RegisterTemplate() {
    engine::Templates::Register("SupportPopup", BuildSupport);
    engine::Templates::Register("FeedBackPopup", BuildFeedBack);
    engine::Templates::Register("SupportNotification", BuildSupportNotification);
}

}  // namespace game
