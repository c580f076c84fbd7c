#include "hud/IceStuckPopup.h"

#include "board/effects/IceStuckPopupScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {

void Build(engine::GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<IceStuckPopup>();
    root.AddComponent<IceStuckPopupScript>();
    root.AddComponent<engine::GraphicRaycaster>();

    engine::GameObject& message = engine::GameObject::Create("Text-Message", &root);
    auto& messageRect = engine::EnsureRectTransform(message);
    messageRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    messageRect.SetSizeDelta({520, 160});
    auto& text = message.AddComponent<engine::Text>();
    text.text = "Stuck on the ice? Reset the level.";
    text.fontSize = 32;
    text.alignment = engine::TextAnchor::MiddleCenter;

    engine::GameObject& ok = engine::GameObject::Create("btn-ok", &root);
    auto& okRect = engine::EnsureRectTransform(ok);
    okRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    okRect.SetAnchoredPosition({0, -140});
    okRect.SetSizeDelta({240, 80});
    ok.AddComponent<engine::Image>().color = engine::Color::FromRgba8(70, 150, 90);
    ok.AddComponent<engine::Button>().onClick.AddListener([] {
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(false);
    });
}

}  // namespace

void IceStuckPopup::RegisterTemplate() {
    engine::Templates::Register("IceStuckPopup", Build);
}

}  // namespace game
