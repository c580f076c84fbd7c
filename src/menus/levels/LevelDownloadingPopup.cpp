#include "menus/levels/LevelDownloadingPopup.h"

#include "base/FadeGameObjectAnim.h"
#include "base/ScaleGameObjectAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

engine::RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

engine::Text& MakeText(GameObject& parent, const char* name, const char* words, int fontSize) {
    GameObject& object = GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>();
    auto& text = object.AddComponent<engine::Text>();
    text.text = words;
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::FromRgba8(40, 44, 60);
    return text;
}

void Build(GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& popup = root.AddComponent<LevelDownloadingPopup>();
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& backdrop = GameObject::Create("BlackBg", &root);
    auto& backdropRect = backdrop.AddComponent<engine::RectTransform>();
    backdropRect.SetAnchors({0, 0}, {1, 1});
    backdropRect.SetSizeDelta({0, 0});
    backdrop.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.7f);
    backdrop.AddComponent<FadeGameObjectAnim>();

    GameObject& content = GameObject::Create("MainContent", &root);
    Place(content, {0.5f, 0.5f}, {0, 0}, {540, 360});
    content.AddComponent<engine::Image>().color = engine::Color::FromRgba8(244, 240, 232);
    content.AddComponent<ScaleGameObjectAnim>();
    Place(MakeText(content, "Text-Title", "Downloading levels", 40).gameObject(), {0.5f, 1}, {0, -60},
          {480, 70});
    Place(MakeText(content, "Text-Message", "New levels are on their way. This takes a moment.", 28)
              .gameObject(),
          {0.5f, 0.5f}, {0, 20}, {480, 110});

    GameObject& close = GameObject::Create("btn-close", &content);
    Place(close, {0.5f, 0}, {0, 70}, {200, 80});
    close.AddComponent<engine::Image>().color = engine::Color::FromRgba8(70, 150, 90);
    engine::Text& label = MakeText(close, "Text", "OK", 32);
    label.color = engine::Color::white();
    auto& labelRect = *label.gameObject().GetComponent<engine::RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({0, 0});
    engine::Handle<LevelDownloadingPopup> handle(&popup);
    close.AddComponent<engine::Button>().onClick.AddListener([handle] {
        if (handle) handle->OnCloseButtonPressed();
    });
}

}  // namespace

void LevelDownloadingPopup::RegisterTemplate() {
    engine::Templates::Register("LevelDownloadingPopup", Build);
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
