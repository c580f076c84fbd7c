#include "hud/IceStuckPopup.h"

#include "base/ScreenNames.h"
#include "board/effects/IceStuckPopupScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

void Build(GameObject& root) {
    root.AddComponent<IceStuckPopup>();
    root.AddComponent<IceStuckPopupScript>();
    GameObject& content = W::PopupFrame(root, {540, 320}, W::PaperColor()).gameObject();
    engine::Text& message =
        W::FixedLabel(content, "Text-Message", "txtIceStuck", "Stuck on the ice? Reset the level.", 32);
    message.color = W::InkColor();
    W::Place(message.gameObject(), {0.5f, 1}, {0, -100}, {480, 130});
    W::PlainButton(content, "btn-ok", {0.5f, 0}, {0, 70}, {240, 84}, W::GreenColor(), "txtOk", "OK", 34, [] {
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(false);
    });
}

}  // namespace

void IceStuckPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kIceStuckPopup, Build);
}

}  // namespace game
