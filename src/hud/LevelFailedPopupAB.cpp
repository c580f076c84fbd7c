/*
 * Builds the level-failed popup and carries out its two choices, retry and menu. A tap reaches a
 * public press method, which gives PressButton the name of a private handler that Awake
 * registered; the handler then closes the popup and moves the board on. Both choices share
 * buttonUsed_, set by the handler and cleared on each enable, so one showing of the popup acts on
 * one choice.
 */
#include "hud/LevelFailedPopupAB.h"

#include "base/Constants.h"
#include "board/scene/Gameplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

// The component is added before the buttons because their callbacks bind to it, and PopupFrame
// runs before MainContent is looked up.
void Build(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<LevelFailedPopupAB>();
    W::PopupFrame(root, {540, 400}, W::PaperColor());
    GameObject& content = *root.FindChild("MainContent");
    GameObject& title = GameObject::Create("Text-Title", &content);
    W::Place(title, {0.5f, 1}, {0, -80}, {480, 90});
    engine::Text& caption = W::Label(title, "Text", "txtLevelFailedTitle", "Level failed", 44);
    caption.color = W::InkColor();
    W::Stretch(caption.gameObject());
    W::PlainButton(content, "btn-menu", {0.5f, 0}, {-125, 80}, {220, 84}, W::MutedInkColor(),
                   "txtLevelCompleteMenu", "Menu", 32, W::Call(popup, &LevelFailedPopupAB::OnMenuButtonPressed));
    W::PlainButton(content, "btn-retry", {0.5f, 0}, {125, 80}, {220, 84}, W::GreenColor(), "txtTryAgain",
                   "Try again", 32, W::Call(popup, &LevelFailedPopupAB::OnRetryButtonPressed));
}

}  // namespace

void LevelFailedPopupAB::RegisterTemplate() {
    engine::Templates::Register("LevelFailedPopupAB", Build);
}

void LevelFailedPopupAB::Awake() {
    // These names must match the strings passed to PressButton below.
    RegisterMethod("OnRetryButton", &LevelFailedPopupAB::OnRetryButton);
    RegisterMethod("OnMenuButton", &LevelFailedPopupAB::OnMenuButton);
}

void LevelFailedPopupAB::OnEnable() {
    buttonUsed_ = false;
}

void LevelFailedPopupAB::OnRetryButtonPressed() {
    if (buttonUsed_) return;
    PressButton(*this, "OnRetryButton");
}

void LevelFailedPopupAB::OnMenuButtonPressed() {
    if (buttonUsed_) return;
    PressButton(*this, "OnMenuButton");
}

// Back takes the menu route directly, without PressButton; once a choice has been made it does
// nothing and returns true.
bool LevelFailedPopupAB::OnBackButton() {
    if (buttonUsed_) return true;
    OnMenuButton();
    return false;
}

void LevelFailedPopupAB::OnRetryButton() {
    buttonUsed_ = true;
    Gameplay* board = Gameplay::Instance();
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    if (!board) return;
    // The same level from its start: the failed attempt's flags go with it.
    board->NextLevelFromLevelComplete(false);
}

void LevelFailedPopupAB::OnMenuButton() {
    buttonUsed_ = true;
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    Constants::isGamePause = false;
    // Set before the pops, so the flag already holds when the second one reaches the board.
    if (Gameplay* board = Gameplay::Instance()) board->isHomeButtonPressed = true;
    // The popup first, then the board, which routes off the level.
    stack->OnBackButtonPressed(true);
    stack->OnBackButtonPressed(true);
}

}  // namespace game
