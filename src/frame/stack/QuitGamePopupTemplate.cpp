#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "frame/stack/QuitGamePopup.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

// The same card as the game's other questions: a rounded paper card over the dimmed screen, labels that
// shrink to fit their language, rounded buttons with room between them.
void Build(GameObject& root) {
    auto& popup = root.AddComponent<QuitGamePopup>();
    const engine::Vector2 size{540, 400};
    MessagePopup card(root, size, MessagePopupLook::Rounded);
    card.Title("txtQuitGame", "Quit Game", 40, {0, -60}, {size.x - 140, 70});
    card.Message("Text-Message", "txtQuitGameDesc", "Do you really want to leave the game?", 30, {0.5f, 0.5f},
                 {0, 20}, {size.x - 80, 130});

    const engine::Vector2 button{210, 84};
    card.Button("btn-yes", "txtYes", "Yes", W::RedColor(), {-125, 80}, button,
                W::Call(popup, &QuitGamePopup::OnYesButtonPressed));
    card.Button("btn-no", "txtNo", "No", W::GreenColor(), {125, 80}, button,
                W::Call(popup, &QuitGamePopup::OnNoButtonPressed));
}

}  // namespace

void QuitGamePopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kQuitGamePopup, Build);
}

}  // namespace game
