/*
 * Builds the popup shown after a finished level and carries out its two choices. Build lays out
 * the card and wires the buttons, and OnEnable fills in the coin amount at each showing. A press
 * goes through a guarded handler to PressButton, which is given the name of the action registered
 * in Awake. The actions change the board's flags before they call the screen stack, and
 * buttonUsed_ keeps a second press or back action from running a choice twice.
 */
#include "hud/LevelCompletedPopup.h"

#include <string>

#include "base/localisation/LocaleText_uGUI.h"
#include "board/scene/Gameplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/PopupWidgets.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using W = PopupWidgets;

void Build(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<LevelCompletedPopup>();
    W::PopupFrame(root, {540, 460}, W::PaperColor());
    // PopupFrame has to run first: the "MainContent" child and its image are used here without a
    // null check.
    GameObject& content = *root.FindChild("MainContent");
    auto& panel = *content.GetComponent<engine::Image>();
    panel.sprite = engine::ShapeSprites::RoundedRect(96, 96, 28);
    panel.type = engine::Image::Type::Sliced;

    GameObject& title = GameObject::Create("Text-Title", &content);
    W::Place(title, {0.5f, 1}, {0, -70}, {480, 80});
    W::Stretch(W::FixedLabel(title, "Text", "txtLevelComplete", "Level complete", 44).gameObject());

    GameObject& coins = GameObject::Create("CoinReward", &content);
    W::Place(coins, {0.5f, 0.5f}, {0, 30}, {400, 90});
    GameObject& coin = GameObject::Create("CoinImg", &coins);
    W::Place(coin, {0, 0.5f}, {70, 0}, {64, 64});
    coin.AddComponent<engine::Image>().sprite =
        engine::ShapeSprites::Circle(64, Color::FromRgba8(250, 200, 40));
    GameObject& amount = GameObject::Create("CoinAmount", &coins);
    W::Place(amount, {0.5f, 0.5f}, {40, 0}, {260, 80});
    // "+0" is a placeholder that OnEnable replaces. It finds this label by its path of object
    // names, so renaming CoinReward, CoinAmount or Text here means changing that path too.
    W::Stretch(W::FixedLabel(amount, "Text", "", "+0", 44).gameObject());

    W::FlatButton(content, "btn-menu", {0.5f, 0}, {-125, 70}, {220, 84}, Color::FromRgba8(110, 110, 130),
                  "txtLevelCompleteMenu", "Menu")
        .onClick.AddListener(W::Call(popup, &LevelCompletedPopup::OnMenuButtonPressed));
    W::FlatButton(content, "btn-next", {0.5f, 0}, {125, 70}, {220, 84}, W::GreenColor(), "txtNextLevel", "Next")
        .onClick.AddListener(W::Call(popup, &LevelCompletedPopup::OnNextButtonPressed));
}

}  // namespace

void LevelCompletedPopup::RegisterTemplate() {
    engine::Templates::Register("LevelCompletedPopup", Build);
}

void LevelCompletedPopup::Awake() {
    // These strings must match the ones passed to PressButton below.
    RegisterMethod("OnNextButton", &LevelCompletedPopup::OnNextButton);
    RegisterMethod("OnMenuButton", &LevelCompletedPopup::OnMenuButton);
}

void LevelCompletedPopup::OnEnable() {
    // Cleared at each showing, so a popup that is enabled again accepts presses again.
    buttonUsed_ = false;
    const Gameplay* board = Gameplay::Instance();
    const RemoteConfig* config = RemoteConfig::instance();
    // A bonus level shows the coins collected on the board, any other level the configured reward,
    // or the built-in default without a config. This only displays the sum; nothing here adds it
    // to a balance.
    const int paid = board && board->isBonusLevel ? board->bonuscoinscollected
                                                  : (config ? config->remoteConfigData.LevelComplete_Coins
                                                            : RemoteConfigData{}.LevelComplete_Coins);
    if (GameObject* amount = gameObject().FindChild("MainContent/CoinReward/CoinAmount/Text")) {
        if (auto* text = amount->GetComponent<engine::Text>()) text->text = "+" + std::to_string(paid);
    }
    if (board)
        FirebaseController::analytics.SetUserProperty("player_input_type",
                                                      board->joystickUsedInLevel ? "joystick" : "swipe");
    if (UIAudioController::Exists()) UIAudioController::Instance().EnableBGSoundForLevelComplete();
}

void LevelCompletedPopup::OnNextButtonPressed() {
    // The flag is set by the action, not by this handler, so it blocks presses made after an
    // action has begun.
    if (buttonUsed_) return;
    PressButton(*this, "OnNextButton");
}

void LevelCompletedPopup::OnMenuButtonPressed() {
    if (buttonUsed_) return;
    PressButton(*this, "OnMenuButton");
}

// Back counts as the menu choice: it runs OnMenuButton itself and answers false. Once a choice has
// been made it answers true and does nothing more, so the stack calls inside the actions cannot
// start the menu route again.
bool LevelCompletedPopup::OnBackButton() {
    if (buttonUsed_) return true;
    OnMenuButton();
    return false;
}

void LevelCompletedPopup::OnNextButton() {
    // Set before the stack is called, because OnBackButton reads it.
    buttonUsed_ = true;
    Gameplay* board = Gameplay::Instance();
    UserProfile* profile = UserProfile::Instance();
    // With the level no longer counted as ended, the back action only closes the popup.
    if (board) board->isLevelCompleted = false;
    // The popup is closed even when the board or profile is missing; only the move to another
    // level needs both.
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    if (!board || !profile) return;
    // The next level is the one after this, unless the bonus gate still holds it.
    const int next =
        std::min(UserProfile::CurrentLevel() + 1, profile->GetLastUnlockLevel(profile->gameMode));
    // On level 7 with level 10 unlocked, next is 8; with 7 as the last unlocked level it stays 7
    // and that level is played again. The lower bound of 1 covers an unlock value of zero or less.
    const int level = std::max(next, 1);
    // The new level and its type are stored before the board is told to move on.
    UserProfile::SetCurrentLevel(level, profile->GetLevelType(level));
    board->NextLevelFromLevelComplete(false);
}

void LevelCompletedPopup::OnMenuButton() {
    buttonUsed_ = true;
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // Set before the stack calls, so the flag is already in place when the board is asked to go
    // back.
    if (Gameplay* board = Gameplay::Instance()) board->isHomeButtonPressed = true;
    // The popup first, then the board, which routes off the level.
    stack->OnBackButtonPressed(true);
    stack->OnBackButtonPressed(true);
}

}  // namespace game
