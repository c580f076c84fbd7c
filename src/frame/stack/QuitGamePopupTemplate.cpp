#include "base/ScreenNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/stack/QuitGamePopup.h"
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
    engine::Image& card = W::PopupFrame(root, size, W::PaperColor());
    card.sprite = W::RoundedSprite(size, 32);
    GameObject& content = card.gameObject();

    engine::Text& title = W::Label(content, "Text-Title", "txtQuitGame", "Quit Game", 40);
    W::Place(title.gameObject(), {0.5f, 1}, {0, -60}, {size.x - 140, 70});
    engine::Text& message =
        W::Label(content, "Text-Message", "txtQuitGameDesc", "Do you really want to leave the game?", 30);
    W::Place(message.gameObject(), {0.5f, 0.5f}, {0, 20}, {size.x - 80, 130});

    const engine::Vector2 button{210, 84};
    W::FlatButton(content, "btn-yes", {0.5f, 0}, {-125, 80}, button, W::RedColor(), "txtYes", "Yes")
        .onClick.AddListener(W::Call(popup, &QuitGamePopup::OnYesButtonPressed));
    W::FlatButton(content, "btn-no", {0.5f, 0}, {125, 80}, button, W::GreenColor(), "txtNo", "No")
        .onClick.AddListener(W::Call(popup, &QuitGamePopup::OnNoButtonPressed));
}

}  // namespace

void QuitGamePopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kQuitGamePopup, Build);
}

}  // namespace game
