/*
 * Assembles the popup in code: a root stretched over its parent, a dark layer, and a centred panel
 * with a message and a button. The panel's parts are placed from its centre, and closing goes
 * through the StackManager rather than by destroying the popup here.
 */
#include "play/hint/HintShopStandIn.h"

#include "engine/core/objects/GameObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {

// With both anchors at the parent's middle, the position is an offset from that middle and the
// size is the real size, whatever the parent measures.
engine::RectTransform& Centred(engine::GameObject& object, engine::Vector2 at, engine::Vector2 size) {
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
}

}  // namespace

void HintShopStandIn::Build(engine::GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    // Between anchors at opposite corners the size is only a difference from the parent's, so zero
    // means exactly as large.
    rect.SetSizeDelta({0, 0});
    root.AddComponent<HintShopStandIn>();
    root.AddComponent<engine::GraphicRaycaster>();

    engine::GameObject& dim = engine::GameObject::Create("BlackBg", &root);
    auto& dimRect = engine::EnsureRectTransform(dim);
    dimRect.SetAnchors({0, 0}, {1, 1});
    dimRect.SetSizeDelta({0, 0});
    dim.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.6f);

    engine::GameObject& content = engine::GameObject::Create("MainContent", &root);
    Centred(content, {0, 0}, {540, 360});
    content.AddComponent<engine::Image>().color = engine::Color::FromRgba8(250, 246, 236);

    engine::GameObject& message = engine::GameObject::Create("Text-Message", &content);
    // In a panel 360 high the message covers -20 to 140 and the button below it -150 to -70, so
    // they stay 50 apart.
    Centred(message, {0, 60}, {480, 160});
    auto& text = message.AddComponent<engine::Text>();
    text.text = "No hints left. The hint shop opens soon.";
    text.fontSize = 30;
    text.color = engine::Color::FromRgba8(40, 40, 60);
    text.alignment = engine::TextAnchor::MiddleCenter;

    engine::GameObject& close = engine::GameObject::Create("btnBack", &content);
    Centred(close, {0, -110}, {240, 80});
    close.AddComponent<engine::Image>().color = engine::Color::FromRgba8(70, 150, 90);
    // The listener captures nothing and looks the manager up at the click, so it holds no pointer
    // that could go stale; without a manager the click does nothing.
    close.AddComponent<engine::Button>().onClick.AddListener([] {
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(false);
    });
}

}  // namespace game
