/*
 * Offers the player a login in a popup with two answers, then hands control back to the main menu.
 * RegisterTemplate registers a builder that lays out the popup through a shared two-button helper
 * and wires each button to a press handler. The press handlers pass a method name to PressButton,
 * and Awake registers the same names, so the strings must match. Both answers end in
 * OnCloseButton, and once the screen is disabled OnDisable tells the menu to carry on.
 */
#include "menus/startup/StartupPopups.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/widgets/MenuWidgets.h"
#include "services/FacebookManager.h"

namespace game {

namespace {

using engine::GameObject;
using namespace menuwidgets;

// The handlers come in as members of T, so the same layout serves another screen type as long as
// its two handlers take no arguments and return nothing.
template <class T>
void TwoButtonPopup(GameObject& root, const char* titleID, const char* textID, const char* yesID,
                    void (T::*yes)(), const char* noID, void (T::*no)()) {
    T& screen = root.AddComponent<T>();
    GameObject& content = MakePopupFrame(root, {560, 480});
    engine::Text& title = MakeCaption(content, "Text-Title", titleID, 42, MenuArt::Ink());
    Place(title.gameObject(), {0.5f, 1}, {0, -60}, {460, 70});
    engine::Text& text = MakeLabel(content, "Text-Description", textID, 30, MenuArt::Ink());
    Place(text.gameObject(), {0.5f, 0.5f}, {0, 30}, {480, 150});
    engine::Button& accept = MakeButton(
        content, "btnYes", ButtonLook{MenuArt::ModeColor(MenuIcon::Classic), true, true}, Call(screen, yes));
    // The buttons sit 120 to either side of the middle and are 220 wide, so they span -230 to -10
    // and 10 to 230: a gap of 20, inside the frame's width of 560.
    Place(accept.gameObject(), {0.5f, 0}, {-120, 70}, {220, 84});
    Stretch(MakeCaption(accept.gameObject(), "label", yesID, 32, engine::Color::white()).gameObject(), 10);
    engine::Button& decline = MakeButton(
        content, "btnNo", ButtonLook{MenuArt::ModeColor(MenuIcon::Episodes), true, true}, Call(screen, no));
    Place(decline.gameObject(), {0.5f, 0}, {120, 70}, {220, 84});
    Stretch(MakeCaption(decline.gameObject(), "label", noID, 32, engine::Color::white()).gameObject(), 10);
}

}  // namespace

// ---- social login ----------------------------------------------------------------------------------

void LoginToFacebookPopup::RegisterTemplate() {
    engine::Templates::Register("LoginToFacebookPopup", [](GameObject& root) {
        TwoButtonPopup<LoginToFacebookPopup>(root, "txtLoginOfferTitle", "txtLoginOffer", "txtLogin",
                                             &LoginToFacebookPopup::OnLoginButtonPressed, "txtNoThanks",
                                             &LoginToFacebookPopup::OnCloseButtonPressed);
    });
}

void LoginToFacebookPopup::Awake() {
    RegisterMethod("OnLoginButton", &LoginToFacebookPopup::OnLoginButton);
    RegisterMethod("OnCloseButton", &LoginToFacebookPopup::OnCloseButton);
}

void LoginToFacebookPopup::OnDisable() {
    // The start-up chain goes on to the day's reward once the offer is out of the way.
    if (MainMenu* menu = MainMenu::Instance()) menu->CheckForOtherPopups();
}

void LoginToFacebookPopup::OnLoginButtonPressed() {
    PressButton(*this, "OnLoginButton");
}
void LoginToFacebookPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void LoginToFacebookPopup::OnLoginButton() {
    // The popup closes without waiting for the login's result, and also when there is no manager
    // to log in with. OnCloseButton is called directly, so the answer does not go through
    // PressButton a second time.
    if (FacebookManager* social = FacebookManager::Instance()) social->Login();
    OnCloseButton();
}

void LoginToFacebookPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
