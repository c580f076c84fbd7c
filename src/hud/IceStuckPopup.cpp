/*
 * Registers a builder for a small message card whose OK button asks the screen stack to go back.
 */
#include "hud/IceStuckPopup.h"

#include "base/ScreenNames.h"
#include "board/effects/IceStuckPopupScript.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

// Puts both the screen and its effect script on the root before the card is laid out.
void Build(GameObject& root) {
    root.AddComponent<IceStuckPopup>();
    root.AddComponent<IceStuckPopupScript>();
    MessagePopup card(root, {540, 320}, MessagePopupLook::Plain);
    card.Message("Text-Message", "txtIceStuck", "Stuck on the ice? Reset the level.", 32, {0.5f, 1},
                 {0, -100}, {480, 130});
    card.Button(
        "btn-ok", "txtOk", "OK", W::GreenColor(), {0, 70}, {240, 84},
        [] {
            // The stack is looked up at the press, not at build time, and without one the button
            // does nothing.
            if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(false);
        },
        34);
}

}  // namespace

void IceStuckPopup::RegisterTemplate() {
    // Only stores the builder under the screen's name, so registration must come before the popup
    // is first opened.
    engine::Templates::Register(screen_names::kIceStuckPopup, Build);
}

}  // namespace game
