/*
 * Builds a small message card and shows the text chosen by an item kind. The message label starts
 * empty, so SetMsg has to be called after the popup is built for the player to read anything. The
 * button goes through PressButton to the registered OnGreatButton, which asks the stack to close
 * the screen.
 */
#include "rewards/PurchaseSuccessfulPopup.h"

#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using W = PopupWidgets;

void Build(engine::GameObject& root) {
    auto& popup = root.AddComponent<PurchaseSuccessfulPopup>();
    engine::Image& card = W::PopupFrame(root, {540, 420}, W::PaperColor());
    card.sprite = W::RoundedSprite({540, 420}, 36);
    engine::GameObject& content = card.gameObject();
    W::PlacedLabel(content, "Title", {0.5f, 1}, {0, -60}, {440, 64}, "txtGreat", "Great!", 42, W::InkColor())
        .alignment = engine::TextAnchor::MiddleCenter;
    engine::Text& message = W::PlacedLabel(content, "descriptionText", {0.5f, 0.5f}, {0, 20}, {460, 120}, "",
                                           "", 30, W::MutedInkColor());
    message.alignment = engine::TextAnchor::MiddleCenter;
    // SetMsg writes through this handle; while it is unset, SetMsg does nothing.
    popup.descriptionText = engine::Handle<engine::Text>(&message);
    W::FlatButton(content, "btnGreat", {0.5f, 0}, {0, 80}, {260, 84}, W::GreenColor(), "txtOk", "OK")
        .onClick.AddListener(W::Call(popup, &PurchaseSuccessfulPopup::OnGreatButtonPressed));
}

}  // namespace

void PurchaseSuccessfulPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kPurchaseSuccessfulPopup, Build);
}

// Unlisted ids, 2 and negative ones included, fall to the default, so the result is never null.
const char* PurchaseSuccessfulPopup::MessageId(int id) {
    switch (id) {
        case 0:
            return "txtPurchaseShape";
        case 1:
            return "txtPurchaseTheme";
        case 3:
            return "txtPurchaseAvatar";
        default:
            return "txt_enjoyReward";
    }
}

void PurchaseSuccessfulPopup::Awake() {
    // The string must match the one OnGreatButtonPressed passes to PressButton, or the tap would
    // not find its method.
    RegisterMethod("OnGreatButton", &PurchaseSuccessfulPopup::OnGreatButton);
}

void PurchaseSuccessfulPopup::SetMsg(int id) {
    if (descriptionText) LocalizationExtention::setTextWithID(*descriptionText, MessageId(id));
}

void PurchaseSuccessfulPopup::OnGreatButtonPressed() {
    PressButton(*this, "OnGreatButton");
}

void PurchaseSuccessfulPopup::OnGreatButton() {
    // Without a stack manager the tap leaves the popup open.
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

}  // namespace game
