// The screen templates of the consent and erasure screens: our own plain cards, the names the
// components, the tests and the scripts find.

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"
#include "services/consent/ConsentScreens.h"
#include "services/consent/ErasureScreens.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

// Anchors are fractions of the parent with y growing upwards, so 1 is the top edge. Offsets from
// kTop are therefore negative to move down into the card and offsets from kBottom positive to move
// up: on a 560 high card, kBottom with y 150 lies 410 below the top edge.
constexpr engine::Vector2 kTop{0.5f, 1};
constexpr engine::Vector2 kMiddle{0.5f, 0.5f};
constexpr engine::Vector2 kBottom{0.5f, 0};

// Shared by the policy links and the terms button of the consent card, so that a change here
// recolours them together.
engine::Color LinkColor() {
    return engine::Color::FromRgba8(90, 100, 130);
}

// Works for a screen class T that has both onPrivacyPolicyClicked and onTermsPolicyClicked; a
// class without either one fails to compile. The two links sit side by side on one row: x -130 and
// 130 are 260 apart and each link is 240 wide, which leaves 20 between them. The caller picks y so
// that the row, 56 high, stays clear of its other buttons.
template <class T>
void PolicyLinks(MessagePopup& card, T& screen, float y) {
    card.Button("btn-privacy", "txtPrivacyPolicy", "Privacy Policy", LinkColor(), {-130, y}, {240, 56},
                W::Call(screen, &T::onPrivacyPolicyClicked));
    card.Button("btn-terms", "txtTermsOfService", "Terms of Service", LinkColor(), {130, y}, {240, 56},
                W::Call(screen, &T::onTermsPolicyClicked));
}

// The builders here share one order: stretch the root, add the screen component, then build the
// card. The component has to come before the buttons because their callbacks are bound to that
// very instance. This card has no close or refuse button, so its two ways on are accepting and
// reading the terms.
void BuildConsent(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<NewGdprPopup>();
    MessagePopup card(root, {580, 560}, MessagePopupLook::Rounded);
    card.Title("txtConsentTitle", "Welcome", 40, {0, -60}, {500, 70});
    card.Message("Text-Description", "txtPrivacyPolicyDesc",
                 "Before you play: this game keeps your progress on this device and may use outside services "
                 "for ads and statistics. Please accept the privacy policy to continue.",
                 28, kTop, {0, -250}, {500, 240});
    card.Button("btn-accept", "txtAccept", "Accept", W::GreenColor(), {0, 160}, {320, 80},
                W::Call(screen, &NewGdprPopup::OnAcceptButton));
    // The object name btn-terms is also used by PolicyLinks, but this button has its own text id
    // and leads to OnTermsAndPolicy. The card returns the button so that the screen can keep its
    // object in comBtnTerms; the screen only points to it, as the object belongs to the card's
    // tree.
    engine::Button& terms = card.Button("btn-terms", "txtTermsAndPolicy", "Terms and privacy", LinkColor(),
                                        {0, 70}, {320, 60}, W::Call(screen, &NewGdprPopup::OnTermsAndPolicy));
    screen.comBtnTerms = &terms.gameObject();
}

// Accept and No thanks stand at y 160 and 70, 90 apart, so the 80 high Accept button leaves a gap
// of 10. A taller button needs new offsets as well.
void BuildOffer(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<PersonalizeOfferAccept>();
    MessagePopup card(root, {600, 620}, MessagePopupLook::Rounded);
    card.Title("txtPersonalAdsTitle", "Your ads", 40, {0, -60}, {520, 70});
    // The screen keeps a pointer to this label, because the wording is not fixed in the template.
    // The label must stay within the same tree as the screen for the pointer to remain good.
    screen.Description = &card.Message("Text-Description", "", "", 24, kTop, {0, -270}, {530, 300});
    card.Button("btn-accept", "txtAccept", "Accept", W::GreenColor(), {0, 160}, {320, 80},
                W::Call(screen, &PersonalizeOfferAccept::OnAccept));
    card.Button("btn-thanks", "txtNoThanks", "No thanks", W::MutedInkColor(), {0, 70}, {320, 64},
                W::Call(screen, &PersonalizeOfferAccept::OnThanks));
}

// One card serves two screen classes, PersonalizeOfferOffConfirmation and
// TermsAndPolicyConfirmation, and T decides which OnAgree and OnGoBack the buttons reach. A change
// of text, name or layout here therefore shows on both screens. T needs both methods, or the
// registration below does not compile.
template <class T>
void BuildTurnOffConfirmation(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<T>();
    MessagePopup card(root, {560, 480}, MessagePopupLook::Rounded);
    card.Title("txtAreYouSure", "Are you sure?", 40, {0, -60}, {480, 70});
    card.Message("Text-Description", "txtAdsOffConfirm",
                 "You will still see ads, but they will not be chosen for you.", 28, kMiddle, {0, 40},
                 {480, 160});
    // Agree and Go back share one row: their centres are 240 apart and each is 220 wide, so 20
    // remains between them. Red marks the step that changes the setting, green the one that leaves
    // it.
    card.Button("btn-agree", "txtAgree", "Agree", W::RedColor(), {-120, 70}, {220, 80},
                W::Call(screen, &T::OnAgree));
    card.Button("btn-goback", "txtGoBack", "Go back", W::GreenColor(), {120, 70}, {220, 80},
                W::Call(screen, &T::OnGoBack));
}

// The card for the state in which chosen ads are on, so it offers Turn off. BuildOnSetting is its
// mirror with the same size and offsets; keep the two in step, or the card will seem to jump when
// one replaces the other.
void BuildOffSetting(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<PersonalizeOfferOff>();
    MessagePopup card(root, {580, 540}, MessagePopupLook::Rounded);
    card.Title("txtPersonalAdsTitle", "Your ads", 40, {0, -60}, {500, 70});
    card.Message("Text-Description", "txtAdsAreOn", "Ads chosen for you are on.", 28, kMiddle, {0, 70},
                 {500, 140});
    card.Button("btn-off", "txtTurnOff", "Turn off", W::RedColor(), {0, 150}, {300, 76},
                W::Call(screen, &PersonalizeOfferOff::OnOffButtonClick));
    card.Button("btn-close", "txtClose", "Close", W::MutedInkColor(), {0, 240}, {300, 60},
                W::Call(screen, &PersonalizeOfferOff::OnCloseButonClick));
    // Links, main button and Close use y 60, 150 and 240. The steps of 90 exceed the tallest of
    // them, 76, so the rows do not overlap. BuildOnSetting and BuildLegal follow the same grid.
    PolicyLinks(card, screen, 60);
}

// The class name follows the action offered, not the present state: PersonalizeOfferOn is shown
// with the text that chosen ads are off, and its green button turns them on.
void BuildOnSetting(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<PersonalizeOfferOn>();
    MessagePopup card(root, {580, 540}, MessagePopupLook::Rounded);
    card.Title("txtPersonalAdsTitle", "Your ads", 40, {0, -60}, {500, 70});
    card.Message("Text-Description", "txtAdsAreOff", "Ads chosen for you are off.", 28, kMiddle, {0, 70},
                 {500, 140});
    card.Button("btn-on", "txtTurnOn", "Turn on", W::GreenColor(), {0, 150}, {300, 76},
                W::Call(screen, &PersonalizeOfferOn::OnPersonalizeOn));
    card.Button("btn-close", "txtClose", "Close", W::MutedInkColor(), {0, 240}, {300, 60},
                W::Call(screen, &PersonalizeOfferOn::OnCloseButton));
    PolicyLinks(card, screen, 60);
}

// Builds one option as a row with a round mark on the left and a label beside it, and returns its
// toggle with no listener attached. The caller adds the listener and stores the pointer. The given
// name goes to the row object, which carries the toggle, while the inner names Mark, Checkmark and
// Label repeat in each row and are unique only below it.
engine::Toggle& ChoiceRow(GameObject& card, std::string_view name, float y, std::string_view txtID,
                          std::string_view authored) {
    GameObject& row = GameObject::Create(std::string(name), &card);
    W::Place(row, kMiddle, {0, y}, {460, 64});
    auto& hit = row.AddComponent<engine::Image>();
    // Almost transparent, so the row looks like bare card while its image still covers the full
    // 460 by 64 as the area to press.
    hit.color = engine::Color(1, 1, 1, 0.01f);
    GameObject& mark = GameObject::Create("Mark", &row);
    W::Place(mark, {0, 0.5f}, {40, 0}, {48, 48});
    auto& ring = mark.AddComponent<engine::Image>();
    ring.sprite = W::CircleSprite(48);
    ring.color = engine::Color::FromRgba8(214, 208, 196);
    // The ring and the dot lie over the row's image. Neither takes part in raycasts, so a press on
    // the mark goes to the row and its toggle instead of stopping here.
    ring.raycastTarget = false;
    GameObject& check = GameObject::Create("Checkmark", &mark);
    W::Place(check, kMiddle, {0, 0}, {30, 30});
    auto& dot = check.AddComponent<engine::Image>();
    dot.sprite = W::CircleSprite(30);
    dot.color = W::GreenColor();
    dot.raycastTarget = false;
    GameObject& label = GameObject::Create("Label", &row);
    // Measured from the row's left edge, the mark is centred at 40 and 48 wide, so it ends at 64.
    // The label is centred at 270 and 360 wide, so it runs from 90 to 450 and stays inside the
    // row's 460.
    W::Place(label, {0, 0.5f}, {270, 0}, {360, 60});
    engine::Text& text = W::Label(label, "Text", txtID, authored, 28);
    text.color = W::InkColor();
    text.alignment = engine::TextAnchor::MiddleLeft;
    W::Stretch(text.gameObject());
    auto& toggle = row.AddComponent<engine::Toggle>();
    // The dot is the toggle's own graphic and the row's image its target. The ring is given to
    // neither, so the empty circle remains as the frame of an option that is not chosen.
    toggle.graphic = &dot;
    toggle.targetGraphic = &hit;
    return toggle;
}

// Lets the player pick between two toggles rather than confirm with a button: a change is passed
// to the screen at once, and Close is a separate step.
void BuildTerms(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<PersonalizeOfferTermsAndPolicy>();
    MessagePopup card(root, {600, 640}, MessagePopupLook::Rounded);
    card.Title("txtTermsAndPolicy", "Terms and privacy", 40, {0, -60}, {520, 70});
    card.Message(
        "Text-Description", "txtTermsDesc",
        "You can choose whether the ads you see are chosen for you. You can change this later in the "
        "settings.",
        26, kTop, {0, -200}, {520, 160});
    // The rows are 80 apart and 64 high, which leaves 16 between them. They are children of the
    // card's object, not of the root, so their offsets count from the middle of the card.
    screen.PersonalizeOn = &ChoiceRow(card.card(), "PersonalizeOn", 0, "txtAdsForMe", "Ads chosen for me");
    screen.Personalizeoff = &ChoiceRow(card.card(), "Personalizeoff", -80, "txtAdsNotForMe", "Other ads");
    // Both listeners pass on the new value, so the handlers also run with false when a toggle goes
    // off and must look at the argument. No toggle group is set here, so nothing in this template
    // makes the two exclude each other. The lambdas hold the screen by reference, which is sound
    // while the toggles live in the same tree as the screen.
    screen.PersonalizeOn->onValueChanged.AddListener([&screen](bool on) { screen.OnPersonalizeAccept(on); });
    screen.Personalizeoff->onValueChanged.AddListener([&screen](bool on) { screen.OnDeniedPersonalize(on); });
    card.Button("btn-close", "txtClose", "Close", W::MutedInkColor(), {0, 150}, {300, 64},
                W::Call(screen, &PersonalizeOfferTermsAndPolicy::OnCloseButtonClick));
    PolicyLinks(card, screen, 60);
}

// Uses the grid of the settings cards, with the erasure request in the place of the main button,
// in red because it starts a deletion.
void BuildLegal(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<PersonalizeLegal>();
    MessagePopup card(root, {580, 540}, MessagePopupLook::Rounded);
    card.Title("txtLegal", "Legal", 40, {0, -60}, {500, 70});
    card.Message("Text-Description", "txtLegalDesc", "Read our policies, or ask us to erase your data.", 28,
                 kMiddle, {0, 70}, {500, 140});
    card.Button("btn-datarequest", "txtEraseMyData", "Erase my data", W::RedColor(), {0, 150}, {320, 76},
                W::Call(screen, &PersonalizeLegal::OnDataRequestButtonPress));
    card.Button("btn-close", "txtClose", "Close", W::MutedInkColor(), {0, 240}, {300, 60},
                W::Call(screen, &PersonalizeLegal::OnCloseButtonClick));
    PolicyLinks(card, screen, 60);
}

// ---- erasure --------------------------------------------------------------------------------------------

// A layout ("popup_P" or "popup_L") filling the card.
GameObject& Layout(GameObject& card, std::string_view name) {
    GameObject& layout = GameObject::Create(std::string(name), &card);
    W::Stretch(layout);
    return layout;
}

// Puts a text at the top of a layout, so y is negative and counts down from the upper edge. It
// returns the label for screens that fill in the words later.
engine::Text& LayoutText(GameObject& layout, std::string_view name, engine::Vector2 position,
                         engine::Vector2 size, std::string_view txtID, std::string_view authored,
                         int fontSize) {
    return W::PlacedLabel(layout, name, kTop, position, size, txtID, authored, fontSize, W::InkColor());
}

// Puts a button at the bottom of a layout, so y counts up from the lower edge. The callback is
// taken by value and moved into the listener, which lets a caller pass the same callable to
// several buttons.
engine::Button& LayoutButton(GameObject& layout, std::string_view name, engine::Vector2 position,
                             engine::Vector2 size, engine::Color color, std::string_view txtID,
                             std::string_view authored, std::function<void()> onClick) {
    engine::Button& button = W::FlatButton(layout, name, kBottom, position, size, color, txtID, authored);
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// Builds the whole content twice, once for each orientation, in the same card. The screen later
// shows one layout and hides the other, so a change to a text or a button has to be made in both
// halves.
void BuildDeleteRequest(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<PersonalizeDataDeleteRequest>();
    MessagePopup card(root, {600, 560}, MessagePopupLook::Rounded);
    // Made once and copied into the buttons of both layouts, so that portrait and landscape cannot
    // drift apart in what they do.
    const auto erase = W::Call(screen, &PersonalizeDataDeleteRequest::OnEraseMyDataClick);
    const auto close = W::Call(screen, &PersonalizeDataDeleteRequest::OnCloseButtonClick);
    GameObject& portrait = Layout(card.card(), "popup_P");
    LayoutText(portrait, "Text-Title", {0, -60}, {520, 70}, "txtEraseMyData", "Erase my data", 40);
    LayoutText(portrait, "Text-Description", {0, -210}, {520, 200}, "txtEraseRequestDesc",
               "We will erase your data from our servers seven days from today. You can withdraw the "
               "request until then.",
               26);
    LayoutButton(portrait, "btn-erase", {0, 150}, {320, 76}, W::RedColor(), "txtEraseMyData", "Erase my data",
                 erase);
    LayoutButton(portrait, "btn-close", {0, 60}, {300, 60}, W::MutedInkColor(), "txtClose", "Close", close);
    // Child names repeat those of popup_P, so a search by name must start from the layout. Here
    // the buttons stand side by side: 280 apart and 260 wide, with 20 between them.
    GameObject& landscape = Layout(card.card(), "popup_L");
    LayoutText(landscape, "Text-Title", {0, -50}, {540, 60}, "txtEraseMyData", "Erase my data", 36);
    LayoutText(landscape, "Text-Description", {0, -190}, {540, 200}, "txtEraseRequestDesc",
               "We will erase your data from our servers seven days from today. You can withdraw the "
               "request until then.",
               24);
    LayoutButton(landscape, "btn-erase", {-140, 70}, {260, 76}, W::RedColor(), "txtEraseMyData",
                 "Erase my data", erase);
    LayoutButton(landscape, "btn-close", {140, 70}, {260, 76}, W::MutedInkColor(), "txtClose", "Close",
                 close);
    // ErasureScreen::ShowLayout switches these two objects. A layout whose pointer is not set is
    // left as it is, so without these lines both would stay visible on top of each other.
    screen.popup_P = &portrait;
    screen.popup_L = &landscape;
}

// Follows the two-layout pattern of BuildDeleteRequest, with one addition: the erase time is known
// only at run time, so each layout gets a label for it.
void BuildDeleteInfo(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<PersonalizeDataDeleteInfo>();
    MessagePopup card(root, {600, 580}, MessagePopupLook::Rounded);
    const auto withdraw = W::Call(screen, &PersonalizeDataDeleteInfo::OnCancelDataDeleteReq);
    const auto back = W::Call(screen, &PersonalizeDataDeleteInfo::OnBackButtonPress);
    GameObject& portrait = Layout(card.card(), "popup_P");
    LayoutText(portrait, "Text-Title", {0, -60}, {520, 70}, "txtErasePending", "Erasure requested", 40);
    LayoutText(portrait, "Text-Description", {0, -160}, {520, 100}, "txtEraseOn",
               "Your data will be erased on", 26);
    // No text id, as the content is a date: PersonalizeDataDeleteInfo::Start writes the same
    // string here and into the landscape label.
    screen.EraseTimeText = &LayoutText(portrait, "Text-EraseTime", {0, -250}, {520, 60}, "", "", 30);
    LayoutButton(portrait, "btn-withdraw", {0, 150}, {340, 76}, W::GreenColor(), "txtWithdrawRequest",
                 "Withdraw request", withdraw);
    LayoutButton(portrait, "btn-back", {0, 60}, {300, 60}, W::MutedInkColor(), "txtBack", "Back", back);
    GameObject& landscape = Layout(card.card(), "popup_L");
    LayoutText(landscape, "Text-Title", {0, -50}, {540, 60}, "txtErasePending", "Erasure requested", 36);
    LayoutText(landscape, "Text-Description", {0, -140}, {540, 80}, "txtEraseOn",
               "Your data will be erased on", 24);
    screen.EraseTimeText_L = &LayoutText(landscape, "Text-EraseTime", {0, -220}, {540, 60}, "", "", 28);
    LayoutButton(landscape, "btn-withdraw", {-140, 70}, {260, 76}, W::GreenColor(), "txtWithdrawRequest",
                 "Withdraw request", withdraw);
    LayoutButton(landscape, "btn-back", {140, 70}, {260, 76}, W::MutedInkColor(), "txtBack", "Back", back);
    screen.popup_P = &portrait;
    screen.popup_L = &landscape;
}

// A single layout for both orientations: popup_P and popup_L are not set, and ShowLayout then has
// nothing to switch. The one button withdraws the request; there is no button that merely closes
// the card.
void BuildDeleteNotice(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<PersonalizeDeleteNotice>();
    MessagePopup card(root, {600, 540}, MessagePopupLook::Rounded);
    card.Title("txtDeleteNoticeTitle", "Data deletion", 40, {0, -60}, {520, 70});
    card.Message("Text-Description", "txtEraseOn", "Your data will be erased on", 26, kTop, {0, -160},
                 {520, 100});
    // Filled by PersonalizeDeleteNotice::Start with the time of the pending erasure.
    screen.EraseDateText = &card.Message("Text-EraseTime", "", "", 30, kTop, {0, -240}, {520, 60});
    card.Button("btn-cancelerase", "txtWithdrawRequest", "Withdraw request", W::GreenColor(), {0, 70},
                {340, 80}, W::Call(screen, &PersonalizeDeleteNotice::OnEraseCancelButtonClick));
}

// The card opened by the time-out of an erasure exchange. OK and the corner button have separate
// handlers, yet both end in closing the popup.
void BuildConnectionError(GameObject& root) {
    W::Stretch(root);
    auto& screen = root.AddComponent<GDPRConnectionError>();
    MessagePopup card(root, {540, 440}, MessagePopupLook::Rounded);
    card.Title("txtConnectionLostTitle", "No connection", 40, {0, -60}, {460, 70});
    card.Message("Text-Description", "txtEraseConnectionError",
                 "We could not reach our servers. Please try again later.", 28, kMiddle, {0, 30}, {460, 150});
    card.Button("btn-ok", "txtOk", "OK", W::GreenColor(), {0, 70}, {240, 80},
                W::Call(screen, &GDPRConnectionError::OnOkButtonPressed));
    W::CloseButton(card.card())
        .onClick.AddListener(W::Call(screen, &GDPRConnectionError::OnCloseButtonPressed));
}

}  // namespace

// Hands the builders over under the names by which screens are opened, such as
// kit::Open("GDPRConnectionError"); no card is built at this point. The names are plain strings
// that the compiler cannot compare, so keep each spelling exactly as it stands unless the code
// that asks for it changes too.
void consent_screens::RegisterTemplates() {
    using engine::Templates;
    Templates::Register(screen_names::kGDPRPopup, BuildConsent);
    Templates::Register("PersonalizeOfferAccept", BuildOffer);
    Templates::Register("PersonalizeOfferOffConfiration",
                        BuildTurnOffConfirmation<PersonalizeOfferOffConfirmation>);
    Templates::Register("PersonalizeOfferOff", BuildOffSetting);
    Templates::Register("PersonalizeOfferOn", BuildOnSetting);
    Templates::Register("PersonalizeOfferTermsAndPolicy", BuildTerms);
    Templates::Register("PersonalizeOfferTemsPolicyConfirmation",
                        BuildTurnOffConfirmation<TermsAndPolicyConfirmation>);
    Templates::Register("PersonalizeOfferLegal", BuildLegal);
    Templates::Register("PersonalizeDataDeleteRequest", BuildDeleteRequest);
    Templates::Register("PersonalizeDataDeleteInfo", BuildDeleteInfo);
    Templates::Register("PersonalizeDeleteNotice", BuildDeleteNotice);
    Templates::Register("GDPRConnectionError", BuildConnectionError);
}

}  // namespace game
