#include "menus/levels/LevelDownloadingPopup.h"

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

void Build(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<LevelDownloadingPopup>();
    MessagePopup card(root, {540, 360}, MessagePopupLook::Plain);
    card.Title("", "Downloading levels", 40, {0, -60}, {480, 70});
    card.Message("Text-Message", "", "New levels are on their way. This takes a moment.", 28, {0.5f, 0.5f},
                 {0, 20}, {480, 110});

    card.Button("btn-close", "", "OK", W::GreenColor(), {0, 70}, {200, 80},
                W::Call(popup, &LevelDownloadingPopup::OnCloseButtonPressed), 32);
}

}  // namespace

void LevelDownloadingPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kLevelDownloadingPopup, Build);
}

void LevelDownloadingPopup::Awake() {
    RegisterMethod("OnCloseButton", &LevelDownloadingPopup::OnCloseButton);
}

void LevelDownloadingPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton");
}

void LevelDownloadingPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
