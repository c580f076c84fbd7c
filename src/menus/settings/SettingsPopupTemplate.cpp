// The settings popup's tree: a card with a scrolling column of rows, the version line under it, and the
// copy toast it shows.

#include <functional>
#include <string>

#include "base/ScreenNames.h"
#include "base/SynthesisedClip.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "frame/fx/AutoDestroy.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"
#include "menus/housead/MoreGamesSettings.h"
#include "menus/settings/SettingsPopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// Equals the scroll view's 560 less the column's padding of 10 on each side.
constexpr float kRowWidth = 540;
// The fifteen rows built here at this height need 15 × 56 = 840 units, more than the 800 high
// view, so the column has to scroll when all are shown.
constexpr float kRowHeight = 56;
// Half the height, 24, is used as the corner radius, which gives the track round ends.
constexpr Vector2 kTrack{112, 48};
// Leaves 4 units of track above and below the knob, as (48 − 40) / 2 = 4.
constexpr float kKnob = 40;

Color TrackColor() {
    return Color::FromRgba8(206, 200, 190);
}

// A row of the column: the whole row takes the tap, its caption on the left, a thin line under it.
GameObject& Row(GameObject& column, const char* name, const char* txtID, const char* authored,
                std::function<void()> onTap) {
    GameObject& row = GameObject::Create(name, &column);
    // The height set here counts, because the column's layout controls only the width of its
    // children.
    W::Place(row, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight});
    auto& body = row.AddComponent<engine::Image>();
    body.color = Color(1, 1, 1, 0.001f);  // invisible, still hit
    row.AddComponent<engine::Button>().onClick.AddListener(std::move(onTap));
    engine::Text& caption = W::Label(row, "Text", txtID, authored, 28);
    caption.alignment = engine::TextAnchor::MiddleLeft;
    caption.color = W::InkColor();
    // Placed by its centre, the caption runs from 190 − 170 = 20 to 360 units from the row's left
    // edge.
    W::Place(caption.gameObject(), {0, 0.5f}, {190, 0}, {340, kRowHeight - 8});
    GameObject& line = GameObject::Create("imgLine", &row);
    auto& lineRect = line.AddComponent<engine::RectTransform>();
    lineRect.SetAnchors({0, 0}, {1, 0});
    lineRect.SetSizeDelta({-10, 2});
    lineRect.SetAnchoredPosition({0, 1});
    auto& lineImage = line.AddComponent<engine::Image>();
    lineImage.color = Color::FromRgba8(222, 216, 204);
    // Keeps the line out of hit testing, so the row's own image receives the tap.
    lineImage.raycastTarget = false;
    return row;
}

// A text at the right end of a row, set by code.
engine::Text& RowValue(GameObject& row, const char* name, float width) {
    // Has neither a text id nor a default, so it stays blank until the popup writes to it.
    engine::Text& value = W::Label(row, name, "", "", 24);
    value.alignment = engine::TextAnchor::MiddleRight;
    value.color = W::MutedInkColor();
    // The offset is to the box's centre, so half the width is added to keep the right edge 10
    // units inside the row. A width of 200 gives −110 and a span from −210 to −10.
    W::Place(value.gameObject(), {1, 0.5f}, {-10 - width / 2, 0}, {width, kRowHeight - 12});
    return value;
}

// A switch row: "btnOn" holds the highlight "btnEnable_sliced" and the knob "btnOn_sliced".
GameObject& SwitchRow(GameObject& column, const char* name, const char* txtID, const char* authored,
                      std::function<void()> onTap) {
    GameObject& row = Row(column, name, txtID, authored, std::move(onTap));
    // The names of the track, highlight and knob are the paths ButtonAnim searches; a rename here
    // has to be made there too.
    GameObject& track = GameObject::Create("btnOn", &row);
    // The centre sits 70 from the right edge, so the 112 wide track ends 70 − 56 = 14 units inside
    // the row.
    W::Place(track, {1, 0.5f}, {-70, 0}, kTrack);
    W::RoundedImage(track, kTrack, kTrack.y / 2, TrackColor()).raycastTarget = false;
    GameObject& highlight = GameObject::Create("btnEnable_sliced", &track);
    // Created before the knob and filling the track, so the knob is drawn on top of it.
    W::Stretch(highlight);
    auto& glow = highlight.AddComponent<engine::Image>();
    glow.sprite = W::RoundedSprite(kTrack, kTrack.y / 2, W::GreenColor());
    glow.raycastTarget = false;
    GameObject& knob = GameObject::Create("btnOn_sliced", &track);
    // Starts on the off side and without a sprite; ButtonAnim supplies the badge and the real side
    // when the popup opens.
    W::Place(knob, {0.5f, 0.5f}, {-SettingsPopup::kKnobX, 0}, {kKnob, kKnob});
    knob.AddComponent<engine::Image>().raycastTarget = false;
    return row;
}

// The coin promise beside the login row: a coin and "100_text".
GameObject& CoinIcon(GameObject& row, const char* name) {
    GameObject& icon = GameObject::Create(name, &row);
    W::Place(icon, {1, 0.5f}, {-80, 0}, {120, 44});
    GameObject& coin = GameObject::Create("coin", &icon);
    // The 40 wide coin is centred at 22 and covers 2 to 42, while the amount below is centred at
    // 85 and covers 50 to 120, so they don't touch.
    W::Place(coin, {0, 0.5f}, {22, 0}, {40, 40});
    levelend_art::DrawCoin(coin, 40);
    // SetSocialRows finds this label by the name "100_text" and overwrites the amount with the
    // configured reward.
    engine::Text& amount = W::Label(icon, "100_text", "", "100", 26);
    amount.color = W::InkColor();
    amount.alignment = engine::TextAnchor::MiddleLeft;
    W::Place(amount.gameObject(), {0, 0.5f}, {85, 0}, {70, 40});
    return icon;
}

std::shared_ptr<engine::AudioClip> SwitchClick() {
    // Built on the first call and then shared, so opening the popup again doesn't synthesise the
    // clip anew.
    static const auto clip = SynthesisedClip("SettingsSwitch", 0.07f, [](float t) {
        return 0.4f * synth::Struck(t, 0, 1320, 60) + 0.25f * synth::Struck(t, 0.02f, 1760, 70);
    });
    return clip;
}

void BuildSettings(GameObject& root) {
    W::Stretch(root);
    // Added before any row is built, because every tap handler below is bound to this component.
    auto& popup = root.AddComponent<SettingsPopup>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    GameObject& content = W::Panel(root, {600, 1000});
    W::Place(W::Label(content, "Text-Title", "txtSettings", "Settings", 42).gameObject(), {0.5f, 1}, {0, -56},
             {420, 64});
    W::CloseButton(content).onClick.AddListener(W::Call(popup, &SettingsPopup::OnCloseButtonPressed));

    GameObject& scroll = GameObject::Create("Scroll View", &content);
    // On the 1000 high card this spans 394 above the centre to 406 below, leaving 106 units for
    // the title and 94 for the version line.
    W::Place(scroll, {0.5f, 0.5f}, {0, -6}, {kRowWidth + 20, 800});
    scroll.AddComponent<engine::Image>().color = Color::FromRgba8(252, 250, 246);
    // The mask cuts off rows that scroll past the view, and showing its graphic keeps the pale
    // background visible.
    scroll.AddComponent<engine::Mask>().showMaskGraphic = true;
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    view.horizontal = false;
    GameObject& column = GameObject::Create("Content", &scroll);
    auto& columnRect = column.AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the top edge, so the column grows downwards as rows add height and
    // its first row stays at the top.
    columnRect.SetAnchors({0, 1}, {1, 1});
    columnRect.SetPivot({0.5f, 1});
    columnRect.SetSizeDelta({0, 0});
    columnRect.SetAnchoredPosition({0, 0});
    auto& rows = column.AddComponent<engine::VerticalLayoutGroup>();
    rows.childControlWidth = true;
    // Each row keeps its own height, and spare space isn't shared out between them.
    rows.childControlHeight = false;
    rows.childForceExpandHeight = false;
    rows.padding.left = rows.padding.right = 10;
    // The column's height follows its rows, so the scroll range shrinks when rows such as the
    // arrow pad are hidden.
    column.AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    view.content = &columnRect;
    // Stays off until EnableScroll runs, 0.25 s after the popup opens. The rows are still built
    // and wired below.
    scroll.SetActive(false);
    popup.scrollContent = &scroll;

    using P = SettingsPopup;
    // The order of creation is the order on screen, and kAdsRowPlace in SettingsPopup.cpp depends
    // on it.
    popup.tSound = &SwitchRow(column, "Sound", "txtSound", "Sound", W::Call(popup, &P::OnSoundButtonPressed));
    popup.tMusic = &SwitchRow(column, "Music", "txtMusic", "Music", W::Call(popup, &P::OnMusicButtonPressed));
    popup.tJoyStick = &SwitchRow(column, "JoyStick", "txtArrowPad", "Arrow pad",
                                 W::Call(popup, &P::OnJoyStickButtonPressed));
    popup.tVibration = &SwitchRow(column, "Vibration", "txtVibration", "Vibration",
                                  W::Call(popup, &P::OnVibrationButtonPressed));
    GameObject& emoji =
        SwitchRow(column, "Emoji", "txtChatEmoji", "Chat emoji", W::Call(popup, &P::OnEmojiButtonPressed));
    // One row behind two handles: tEmoji is used to draw the switch, Emoji to hide the row when
    // multiplayer is off.
    popup.tEmoji = &emoji;
    popup.Emoji = &emoji;
    popup.Profile =
        &Row(column, "Profile", "txtProfile", "Profile", W::Call(popup, &P::OnProfileButtonPressed));
    GameObject& language =
        Row(column, "Language", "txtSelectLanguage", "Language", W::Call(popup, &P::OnLanguageButtonPressed));
    popup.LanguageTxt = &RowValue(language, "LanguageTxt", 200);

    // The social block: one slot of the column holding the login and the logout row.
    GameObject& social = GameObject::Create("settingObj", &column);
    W::Place(social, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight});
    // Hiding this object takes the whole social slot out of the column, which SetSocialRows does
    // when Facebook is unavailable.
    popup.settingObj = &social;
    GameObject& fb = GameObject::Create("fbButton", &social);
    W::Stretch(fb);
    popup.fbButton = &fb;
    // Login and logout lie over each other and share one handler. The popup shows one of them at a
    // time, and OnFacebookButton picks the action from the login state, not from the row tapped.
    GameObject& login = Row(fb, "fbLogin", "txtLogin", "Log in", W::Call(popup, &P::OnFacebookButtonPressed));
    // Replaces the size and place that Row gave, so the row fills the shared slot.
    W::Stretch(login);
    popup.facebookCoinIcon = &CoinIcon(login, "facebookCoinIcon");
    popup.fbLogin = &login;
    GameObject& logout =
        Row(fb, "fbLogout", "txtLogout", "Log out", W::Call(popup, &P::OnFacebookButtonPressed));
    W::Stretch(logout);
    popup.facebookCoinIcon2 = &CoinIcon(logout, "facebookCoinIcon2");
    popup.facebookCoinIcon2->SetActive(false);  // earned already once logged in
    popup.fbLogout = &logout;
    // SetSocialRows and OnLoginResponse look this divider up by name under fbButton, so it must
    // stay a child of it.
    GameObject& divider = GameObject::Create("imgLine_sliced", &fb);
    auto& dividerRect = divider.AddComponent<engine::RectTransform>();
    dividerRect.SetAnchors({0, 0}, {1, 0});
    dividerRect.SetSizeDelta({-10, 2});
    dividerRect.SetAnchoredPosition({0, 1});
    auto& dividerImage = divider.AddComponent<engine::Image>();
    dividerImage.color = Color::FromRgba8(222, 216, 204);
    dividerImage.raycastTarget = false;
    GameObject& apple = GameObject::Create("AppleSignInButton", &social);
    W::Stretch(apple);
    apple.AddComponent<engine::Button>().onClick.AddListener(W::Call(popup, &P::OnAppleSignInButtonPressed));
    apple.SetActive(false);
    popup.AppleSignInButton = &apple;

    Row(column, "RateUs", "txtRateUs", "Rate us", W::Call(popup, &P::OnRateUsButtonPressed));
    Row(column, "Share", "txtShare", "Share", W::Call(popup, &P::OnShareButtonPressed));
    Row(column, "MoreGames", "txtMoreGames", "More games", W::Call(popup, &P::OnMoreGamesButtonPressed));
    // Adds its own row to the same column, between the other games and support.
    MoreGamesSettings::BuildRow(column, kRowWidth);
    Row(column, "Support", "txtSupport", "Support", W::Call(popup, &P::OnSupportButtonPressed));
    GameObject& copy = Row(column, "CopyId", "", "", W::Call(popup, &P::OnCopyButtonPressed));
    // The id takes over the row's caption. The lookup is used without a check, so it relies on Row
    // naming that label "Text".
    engine::Text& id = *copy.FindChild("Text")->GetComponent<engine::Text>();
    id.fontSize = 22;
    // Wider than a normal caption: it spans 10 to 410 in the 540 wide row, while the copy label
    // begins at 540 − 60 − 55 = 425, so a long id has room without reaching it.
    W::Place(id.gameObject(), {0, 0.5f}, {210, 0}, {400, kRowHeight - 10});
    popup.txtUID = &id;
    engine::Text& copyLabel = W::Label(copy, "txtCopy", "txtCopy", "Copy", 24);
    copyLabel.color = W::BlueColor();
    W::Place(copyLabel.gameObject(), {1, 0.5f}, {-60, 0}, {110, kRowHeight - 12});
    // Built near the end, but OrderRows moves this row and the legal one each time the popup
    // opens.
    popup.AdsPersonalize = &Row(column, "AdsPersonalize", "txtAdsPersonalize", "Personalised ads",
                                W::Call(popup, &P::OnAdsPersonalizeButtonPressed));
    popup.Legal = &Row(column, "Legal", "txtLegal", "Legal", W::Call(popup, &P::OnLegalButtonPressed));

    // A child of the card, not of the column, so it doesn't scroll and is visible before the rows
    // appear.
    engine::Text& version = W::Label(content, "Text-AppVersion", "", "", 22);
    version.color = W::MutedInkColor();
    W::Place(version.gameObject(), {0.5f, 0}, {0, 50}, {500, 36});
    popup.txtAppVersion = &version;

    // The knob's box is fixed at 40 by 40, so swapping between the two badges changes its look and
    // not its size.
    popup.onBadge = W::CircleSprite(static_cast<int>(kKnob));
    popup.offBadge =
        engine::ShapeSprites::Circle(static_cast<int>(kKnob) * 2, Color::FromRgba8(248, 246, 242));
    popup.buttonSwapSound = SwitchClick();
}

// "CustomToast": a short note over the popup that the id is on the clipboard; it goes by itself.
void BuildCustomToast(GameObject& root) {
    W::Stretch(root);
    GameObject& background = GameObject::Create("img-bg", &root);
    W::Place(background, {0.5f, 0.5f}, {0, 0}, {360, 72});
    // The toast covers the whole popup, so its note is kept out of hit testing and the rows
    // beneath can still be tapped.
    W::RoundedImage(background, {360, 72}, 30, Color::FromRgba8(36, 40, 58, 235)).raycastTarget = false;
    engine::Text& text = W::Label(background, "Text", "txtCopied", "Copied", 28);
    text.color = Color::white();
    text.raycastTarget = false;
    // Shrinks the text from the note's 360 by 72 to 336 by 64, a margin of 12 at the sides and 4
    // above and below.
    W::Stretch(text.gameObject()).SetSizeDelta({-24, -8});
    // While the toast lives, ShowToast finds it and adds no other; once it is gone, the next copy
    // shows a new one.
    root.AddComponent<AutoDestroy>().delayToDestory = 1.5f;
}

}  // namespace

// Has to run before the popup is first spawned, since screens and the toast are created by these
// names.
void SettingsPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kSettingsPopup, BuildSettings);
    // Must equal kToastName in SettingsPopup.cpp, or copying the id would show no note.
    engine::Templates::Register("CustomToast", BuildCustomToast);
}

}  // namespace game
