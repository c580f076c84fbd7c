#include "menus/levels/LevelDownloadingPopup.h"

#include "base/ScreenNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

void Build(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<LevelDownloadingPopup>();
    GameObject& content = W::PopupFrame(root, {540, 360}, W::PaperColor()).gameObject();
    W::Place(W::FixedLabel(content, "Text-Title", "", "Downloading levels", 40).gameObject(), {0.5f, 1},
             {0, -60}, {480, 70});
    W::Place(
        W::FixedLabel(content, "Text-Message", "", "New levels are on their way. This takes a moment.", 28)
            .gameObject(),
        {0.5f, 0.5f}, {0, 20}, {480, 110});

    W::PlainButton(content, "btn-close", {0.5f, 0}, {0, 70}, {200, 80}, W::GreenColor(), "", "OK", 32,
                   W::Call(popup, &LevelDownloadingPopup::OnCloseButtonPressed));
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
