// The notice popups' widget trees: one warm card with a title, a line or a picture, and its buttons.

#include <functional>
#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"
#include "hud/HudArt.h"
#include "menus/notices/NoticePopups.h"
#include "menus/notices/ThanksForWatchingPopup.h"
#include "menus/notices/UpdateAvailablePopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;
namespace art = levelend_art;

// Puts a rounded card on the root and returns it as the parent for the rest of the popup's
// widgets. The title hangs 60 below the top edge and is 140 narrower than the card, so a card 540
// wide gets a title 400 wide.
GameObject& Card(GameObject& root, Vector2 size, const char* titleID, const char* title) {
    GameObject& card = MessagePopup(root, size, MessagePopupLook::Rounded).card();
    W::PlacedLabel(card, "Text-Title", {0.5f, 1}, {0, -60}, {size.x - 140, 70}, titleID, title, 40,
                   W::InkColor());
    return card;
}

// Places a text relative to the middle of its parent. The text is returned so that a caller can
// recolour or realign it, or keep a handle to it for later writing.
engine::Text& Line(GameObject& parent, const char* name, Vector2 position, Vector2 size, const char* txtID,
                   const char* authored, int fontSize) {
    return W::PlacedLabel(parent, name, {0.5f, 0.5f}, position, size, txtID, authored, fontSize,
                          W::InkColor());
}

// Places a button relative to the middle of the parent's bottom edge, so {0, 70} means 70 above
// that edge. The game object is returned for callers that hide the button or add an icon to it.
GameObject& Button(GameObject& parent, const char* name, Vector2 position, Vector2 size, Color color,
                   const char* txtID, const char* authored, std::function<void()> onClick) {
    engine::Button& button = W::FlatButton(parent, name, {0.5f, 0}, position, size, color, txtID, authored);
    // The callback was taken by value, so it can be moved into the listener list without another
    // copy.
    button.onClick.AddListener(std::move(onClick));
    return button.gameObject();
}

// Binds a popup's member function to a click. T is deduced from the arguments, so the same helper
// serves each popup class built here.
template <class T>
std::function<void()> Tap(T& component, void (T::*method)()) {
    return W::Call(component, method);
}

// A picture with " X n" beside it; returns the text.
engine::Text& AmountLine(GameObject& card, const char* name, Vector2 position,
                         const std::function<void(GameObject&)>& draw, GameObject** picture = nullptr) {
    // The row is 320 wide with its picture left of the middle and its text right of it. The
    // picture, 72 wide at -70, ends at -34, and the text, 170 wide at 50, begins at -35, so the
    // two meet without a gap.
    GameObject& line = GameObject::Create(name, &card);
    W::Place(line, {0.5f, 0.5f}, position, {320, 80});
    GameObject& icon = GameObject::Create("icon", &line);
    W::Place(icon, {0.5f, 0.5f}, {-70, 0}, {72, 72});
    draw(icon);
    // An optional way out for the picture's object, for a caller that has to animate it as well as
    // show it.
    if (picture) *picture = &icon;
    // Built with no text id and no words, because the popup class writes the amount once it
    // starts.
    engine::Text& text = Line(line, "amount", {50, 0}, {170, 76}, "", "", 46);
    // Aligned left so that the amount stays beside the picture however many digits it has.
    text.alignment = engine::TextAnchor::MiddleLeft;
    return text;
}

// Adds the popup component first and fills its handles as the widgets are made. The amounts are
// unknown at this point; ThanksForWatchingPopup::Opening writes them and decides which of the
// optional rows show.
void BuildThanksForWatching(GameObject& root) {
    auto& popup = root.AddComponent<ThanksForWatchingPopup>();
    GameObject& card = Card(root, {540, 620}, "txtThanksForWatching", "Thanks for watching!");
    // Stays null until AmountLine has run, which is why coinAnimObj is filled in a statement of
    // its own afterwards.
    GameObject* coinPicture = nullptr;
    popup.txtCoinValue = engine::Handle<engine::Text>(&AmountLine(
        card, "CoinLine", {0, 70}, [](GameObject& icon) { art::DrawCoin(icon, 72); }, &coinPicture));
    popup.coinAnimObj = engine::Handle<GameObject>(coinPicture);
    engine::Text& power = AmountLine(card, "PowerRoot", {0, -15}, [](GameObject& icon) {
        W::RoundedImage(icon, {72, 72}, 36, W::BlueColor());
        hud_art::AddIcon(icon, hud_art::Icon::Hint, 50, Color::white());
    });
    popup.txtPowerValue = engine::Handle<engine::Text>(&power);
    popup.PowerRoot = engine::Handle<GameObject>(power.gameObject().parent()->parent());
    // Hidden until Opening finds a powerValue above zero.
    popup.PowerRoot->SetActive(false);
    engine::Text& credited = Line(card, "CoinsCreditedText", {0, -95}, {460, 50}, "", "", 28);
    credited.color = W::MutedInkColor();
    popup.txtCoinCredite = engine::Handle<engine::Text>(&credited);
    // Also starts hidden. Opening shows it only when coins were paid and no power came with them.
    credited.gameObject().SetActive(false);

    // The counter the coins fly into, under the title.
    GameObject& counter = GameObject::Create("coinContainer", &card);
    W::Place(counter, {0.5f, 1}, {0, -135}, {200, 64});
    W::RoundedImage(counter, {200, 64}, 32, Color::FromRgba8(60, 64, 84));
    // Opening looks this child up by name to aim the coin flight, so a rename here has to be made
    // there too.
    GameObject& coin = GameObject::Create("imgCoinPurchase_sliced", &counter);
    W::Place(coin, {0, 0.5f}, {32, 0}, {52, 52});
    art::DrawCoin(coin, 52);
    GameObject& value = GameObject::Create("coinValue_text", &counter);
    W::Place(value, {0.5f, 0.5f}, {24, 0}, {130, 56});
    // The "0" is only a start value; Opening replaces it with the total from before the reward.
    engine::Text& counterText = W::Label(value, "Text", "", "0", 32);
    counterText.color = Color::white();
    counterText.alignment = engine::TextAnchor::MiddleCenter;
    // The label fills its 130 by 56 holder, so the centred alignment works across that whole area.
    W::Stretch(counterText.gameObject());
    popup.coinContainer = engine::Handle<GameObject>(&counter);
    popup.coinText = engine::Handle<engine::Text>(&counterText);

    Button(card, "btn-ok", {0, 70}, {260, 84}, W::GreenColor(), "txtOk", "OK",
           Tap(popup, &ThanksForWatchingPopup::OnOkButtonPressed));
}

// Despite its name, txtCoinValue holds the number of lives here, shown beside a heart instead of a
// coin.
void BuildThanksForLife(GameObject& root) {
    auto& popup = root.AddComponent<ThanksForLife>();
    GameObject& card = Card(root, {520, 460}, "txtThanksForLife", "Lives refilled!");
    popup.txtCoinValue =
        engine::Handle<engine::Text>(&AmountLine(card, "LifeLine", {0, 40}, [](GameObject& icon) {
            auto& heart = icon.AddComponent<engine::Image>();
            heart.sprite = W::HeartSprite(72);
            // The sprite gives only the shape and the tint gives the colour. The love question
            // uses the same shape in red and in a muted tone.
            heart.color = W::RedColor();
        }));
    Button(card, "btn-ok", {0, 70}, {260, 84}, W::GreenColor(), "txtOk", "OK",
           Tap(popup, &ThanksForLife::OnOkButtonPressed));
}

void BuildSkipped(GameObject& root) {
    auto& popup = root.AddComponent<SuccessFullySkipLevelPopup>();
    GameObject& card = Card(root, {520, 420}, "txtSkipped", "Skipped");
    Line(card, "Text-Description", {0, 30}, {440, 130}, "txtSkipDoneDesc",
         "Level skipped. On to the next one!", 30);
    Button(card, "btn-ok", {0, 70}, {260, 84}, W::GreenColor(), "txtOk", "OK",
           Tap(popup, &SuccessFullySkipLevelPopup::OnOkButtonPressed));
}

// The OK button and the classic button stand on the same spot, {0, 70}, so showing one means
// hiding the other. OK starts visible and classic starts hidden.
void BuildConnectionLost(GameObject& root) {
    auto& popup = root.AddComponent<ConnectionLostPopup>();
    GameObject& card = Card(root, {540, 460}, "txtConnectionLostTitle", "No connection");
    Line(card, "Text-Description", {0, 30}, {460, 130}, "txtConnectionLostDesc",
         "Please check your internet connection and try again.", 30);
    // The handle named after fun mode holds the OK button, which only closes the popup. The one
    // named after classic mode holds the button that switches the profile to NormalMode.
    popup.funmodeButtonObj =
        engine::Handle<GameObject>(&Button(card, "btnBack", {0, 70}, {260, 84}, W::GreenColor(), "txtOk",
                                           "OK", Tap(popup, &ConnectionLostPopup::OnCloseButtonPressed)));
    GameObject& classic =
        Button(card, "btn-classicmodes", {0, 70}, {320, 84}, W::BlueColor(), "txtPlayClassic", "Play classic",
               Tap(popup, &ConnectionLostPopup::OnClassicModesButtonPressed));
    classic.SetActive(false);
    popup.classicmodeButtonObj = engine::Handle<GameObject>(&classic);
    W::CloseButton(card).onClick.AddListener(Tap(popup, &ConnectionLostPopup::OnCloseButtonPressed));
}

// The OK button and the corner close button share one handler, so both ways out behave alike.
void BuildBrightness(GameObject& root) {
    auto& popup = root.AddComponent<BrightnessPopup>();
    GameObject& card = Card(root, {540, 480}, "txtBrightnessTitle", "Too dark?");
    GameObject& sun = GameObject::Create("Sun", &card);
    W::Place(sun, {0.5f, 0.5f}, {0, 60}, {90, 90});
    // The object called "Sun" is drawn as a gold star.
    art::DrawStar(sun, 90, art::Gold());
    Line(card, "Text-Description", {0, -40}, {460, 100}, "txtBrightnessDesc",
         "Turn up your screen's brightness to see the maze better.", 28);
    Button(card, "btn-ok", {0, 70}, {260, 84}, W::GreenColor(), "txtOk", "OK",
           Tap(popup, &BrightnessPopup::OnCloseButtonPressed));
    W::CloseButton(card).onClick.AddListener(Tap(popup, &BrightnessPopup::OnCloseButtonPressed));
}

void BuildLoveOurGame(GameObject& root) {
    auto& popup = root.AddComponent<LoveOurGame>();
    GameObject& card = Card(root, {560, 500}, "txtLoveOurGame", "Do you love our game?");
    // Makes one round heart button at the given x and returns it, so that the broken one can get
    // its crack. At -100 and 100 with a width of 130, the two leave a gap of 70 between them.
    // Capturing by reference is fine because the lambda is used only inside this function.
    auto heartButton = [&](const char* name, float x, Color color, void (LoveOurGame::*method)()) {
        GameObject& button = GameObject::Create(name, &card);
        W::Place(button, {0.5f, 0.5f}, {x, 30}, {130, 130});
        W::RoundedImage(button, {130, 130}, 65, Color::FromRgba8(255, 248, 236));
        button.AddComponent<engine::Button>().onClick.AddListener(Tap(popup, method));
        // A heart of 84 inside a button of 130 leaves a rim of 23 on each side.
        W::Picture(button, "heart", {0.5f, 0.5f}, {0, 0}, {84, 84}, W::HeartSprite(84)).color = color;
        return &button;
    };
    heartButton("btn-heart", -100, W::RedColor(), &LoveOurGame::OnHeartButtonPressed);
    GameObject* broken =
        heartButton("btn-brokenheart", 100, W::MutedInkColor(), &LoveOurGame::OnBrokenHeartButtonPressed);
    // The crack across the grey heart.
    GameObject& crack = GameObject::Create("crack", broken);
    W::Place(crack, {0.5f, 0.5f}, {0, 0}, {8, 80});
    // The same colour as the button's face, so the tilted bar looks like a gap through the heart.
    crack.AddComponent<engine::Image>().color = Color::FromRgba8(255, 248, 236);
    crack.transform().localEulerAngles = engine::Vector3{0, 0, 15};
    Button(card, "btn-asklater", {0, 66}, {280, 70}, W::BlueColor(), "txtAskLater", "Ask me later",
           Tap(popup, &LoveOurGame::OnAskLaterButtonPressed));
}

// The video button leads to a rewarded video, while the corner button leaves the screen without
// one.
void BuildCongratulations(GameObject& root) {
    auto& popup = root.AddComponent<CongratulationsScreen>();
    GameObject& card = Card(root, {560, 520}, "txtCongratulations", "Congratulations!");
    GameObject& star = GameObject::Create("Star", &card);
    W::Place(star, {0.5f, 0.5f}, {0, 50}, {140, 140});
    art::DrawStar(star, 140, art::Gold());
    GameObject& video = Button(card, "btn-video", {0, 70}, {320, 84}, W::OrangeColor(), "txtWatchVideo",
                               "Video", Tap(popup, &CongratulationsScreen::OnVideoButtonPressed));
    // The icon is moved 120 to the left so that it does not cover the label. The chain relies on
    // the icon's object having a RectTransform.
    hud_art::AddIcon(video, hud_art::Icon::Video, 40, Color::white())
        .gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({-120, 0});
    W::CloseButton(card).onClick.AddListener(Tap(popup, &CongratulationsScreen::OnBackButtonPressed));
}

// One tree for the three plain notices, which differ only in their texts and in adjustTime.
// Without that flag the corner close button is the only button on the card.
void BuildPlain(GameObject& root, const char* titleID, const char* title, const char* textID,
                const char* text, bool adjustTime) {
    auto& popup = root.AddComponent<PlainNoticePopup>();
    GameObject& card = Card(root, {540, 440}, titleID, title);
    Line(card, "Text-Description", {0, 30}, {460, 120}, textID, text, 28);
    if (adjustTime) {
        Button(card, "btn-adjusttime", {0, 70}, {300, 84}, W::BlueColor(), "txtAdjustTime", "Adjust time",
               Tap(popup, &PlainNoticePopup::OnAdjustTimeButtonPressed));
    }
    W::CloseButton(card).onClick.AddListener(Tap(popup, &PlainNoticePopup::OnCloseButtonPressed));
}

}  // namespace

// A member of the popup class, yet defined here because BuildThanksForWatching is visible only
// inside this source file.
void ThanksForWatchingPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kThanksForWatchingPopup, BuildThanksForWatching);
}

// Has to run before any of these screens is opened, since opening finds the builder by name.
void RegisterNoticeTemplates() {
    ThanksForWatchingPopup::RegisterTemplate();
    UpdateAvailablePopup::RegisterTemplate();
    engine::Templates::Register(screen_names::kThanksForLife, BuildThanksForLife);
    engine::Templates::Register(screen_names::kSuccessFullySkipLevelPopup, BuildSkipped);
    engine::Templates::Register(screen_names::kConnectionLostPopup, BuildConnectionLost);
    engine::Templates::Register(screen_names::kBrightnessPopup, BuildBrightness);
    // The plain strings must match, letter for letter, the names the openers use.
    engine::Templates::Register("LoveOurGame", BuildLoveOurGame);
    engine::Templates::Register("CongratulationsScreen", BuildCongratulations);
    // A registered builder receives only the root, so the lambda supplies the texts and the flag
    // that BuildPlain needs besides.
    engine::Templates::Register("FreeRewards", [](GameObject& root) {
        BuildPlain(root, "txtFreeRewards", "Free rewards", "txtComingSoon", "Coming soon", false);
    });
    engine::Templates::Register("EarnMoreCoins", [](GameObject& root) {
        BuildPlain(root, "txtEarnMoreCoins", "Earn more coins", "txtEarnMoreCoinsDesc",
                   "Finish levels and open gifts to earn more coins.", false);
    });
    // The only notice that asks for the extra adjust button.
    engine::Templates::Register("DateTimePopup", [](GameObject& root) {
        BuildPlain(root, "txtDateTimeTitle", "Check your clock", "txtDateTimeDesc",
                   "Your device's date and time look wrong. Please set them automatically.", true);
    });
}

}  // namespace game
