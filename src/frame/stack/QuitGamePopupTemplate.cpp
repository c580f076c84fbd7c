#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/stack/QuitGamePopup.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

void Build(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<QuitGamePopup>();
    GameObject& content = W::PopupFrame(root, {540, 380}, W::PaperColor()).gameObject();

    W::Place(W::FixedLabel(content, "Text-Title", "txtQuitGame", "Quit Game", 40).gameObject(), {0.5f, 1},
             {0, -60}, {480, 70});
    W::Place(
        W::FixedLabel(content, "Text-Message", "txtQuitGameDesc", "Do you really want to leave the game?", 30)
            .gameObject(),
        {0.5f, 0.5f}, {0, 20}, {480, 120});

    W::PlainButton(content, "btn-yes", {0.5f, 0}, {-120, 70}, {200, 80}, W::RedColor(), "txtYes", "Yes", 32,
                   W::Call(popup, &QuitGamePopup::OnYesButtonPressed));
    W::PlainButton(content, "btn-no", {0.5f, 0}, {120, 70}, {200, 80}, W::GreenColor(), "txtNo", "No", 32,
                   W::Call(popup, &QuitGamePopup::OnNoButtonPressed));
}

}  // namespace

void QuitGamePopup::RegisterTemplate() {
    engine::Templates::Register("QuitGamePopup", Build);
}

}  // namespace game
