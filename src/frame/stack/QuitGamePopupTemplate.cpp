#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "engine/input/GraphicRaycaster.h"
#include "frame/stack/QuitGamePopup.h"
#include "base/FadeGameObjectAnim.h"
#include "base/ScaleGameObjectAnim.h"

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

// A text that shows `authored` until its table text is known, and follows the language afterwards.
engine::Text& LocalisedText(GameObject& parent, const char* name, const char* txtID, const char* authored,
                            int fontSize) {
    GameObject& object = GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>();
    auto& text = object.AddComponent<engine::Text>();
    text.text = authored;
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::FromRgba8(40, 44, 60);
    // The template's hooks run once the tree is built, so the id is in place before it is first shown.
    object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

engine::Button& MakeButton(GameObject& parent, const char* name, Vector2 position, engine::Color color,
                           const char* txtID, const char* authored) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, {0.5f, 0}, position, {200, 80});
    object.AddComponent<engine::Image>().color = color;
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& label = LocalisedText(object, "Text", txtID, authored, 32);
    label.color = engine::Color::white();
    auto& rect = *label.gameObject().GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return button;
}

void Build(GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& popup = root.AddComponent<QuitGamePopup>();
    // Each screen carries its own raycaster so the stack can make covered screens deaf to the pointer.
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& backdrop = GameObject::Create("BlackBg", &root);
    auto& backdropRect = backdrop.AddComponent<engine::RectTransform>();
    backdropRect.SetAnchors({0, 0}, {1, 1});
    backdropRect.SetSizeDelta({0, 0});
    backdrop.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.7f);
    backdrop.AddComponent<FadeGameObjectAnim>();

    GameObject& content = GameObject::Create("MainContent", &root);
    Place(content, {0.5f, 0.5f}, {0, 0}, {540, 380});
    content.AddComponent<engine::Image>().color = engine::Color::FromRgba8(244, 240, 232);
    content.AddComponent<ScaleGameObjectAnim>();

    Place(LocalisedText(content, "Text-Title", "txtQuitGame", "Quit Game", 40).gameObject(), {0.5f, 1},
          {0, -60}, {480, 70});
    Place(
        LocalisedText(content, "Text-Message", "txtQuitGameDesc", "Do you really want to leave the game?", 30)
            .gameObject(),
        {0.5f, 0.5f}, {0, 20}, {480, 120});

    engine::Handle<QuitGamePopup> handle(&popup);
    MakeButton(content, "btn-yes", {-120, 70}, engine::Color::FromRgba8(200, 80, 70), "txtYes", "Yes")
        .onClick.AddListener([handle] {
            if (handle) handle->OnYesButtonPressed();
        });
    MakeButton(content, "btn-no", {120, 70}, engine::Color::FromRgba8(70, 150, 90), "txtNo", "No")
        .onClick.AddListener([handle] {
            if (handle) handle->OnNoButtonPressed();
        });
}

}  // namespace

void QuitGamePopup::RegisterTemplate() {
    engine::Templates::Register("QuitGamePopup", Build);
}

}  // namespace game
