#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "base/FadeGameObjectAnim.h"
#include "base/ScaleGameObjectAnim.h"
#include "services/GDPRPopup.h"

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

// English until the table is read; the language follows afterwards.
engine::Text& LocalisedText(GameObject& parent, const char* name, const char* txtID, const char* authored,
                            int fontSize) {
    GameObject& object = GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>();
    auto& text = object.AddComponent<engine::Text>();
    text.text = authored;
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::FromRgba8(40, 44, 60);
    object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

engine::Button& MakeButton(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                           engine::Color color, const char* txtID, const char* authored) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, {0.5f, 0}, position, size);
    object.AddComponent<engine::Image>().color = color;
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& label = LocalisedText(object, "Text", txtID, authored, 30);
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
    auto& popup = root.AddComponent<GDPRPopup>();
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& backdrop = GameObject::Create("BlackBg", &root);
    auto& backdropRect = backdrop.AddComponent<engine::RectTransform>();
    backdropRect.SetAnchors({0, 0}, {1, 1});
    backdropRect.SetSizeDelta({0, 0});
    backdrop.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.7f);
    backdrop.AddComponent<FadeGameObjectAnim>();

    GameObject& content = GameObject::Create("MainContent", &root);
    Place(content, {0.5f, 0.5f}, {0, 0}, {560, 520});
    content.AddComponent<engine::Image>().color = engine::Color::FromRgba8(244, 240, 232);
    content.AddComponent<ScaleGameObjectAnim>();

    engine::Text& description = LocalisedText(
        content, "Text-Description", "txtPrivacyPolicyDesc",
        "Before you play: this game keeps your progress on this device and may use outside services for "
        "ads and statistics. Please accept the privacy policy to continue.",
        28);
    Place(description.gameObject(), {0.5f, 1}, {0, -150}, {500, 260});
    popup.gdprtext = &description;

    engine::Handle<GDPRPopup> handle(&popup);
    MakeButton(content, "btn-accept", {0, 150}, {320, 80}, engine::Color::FromRgba8(70, 150, 90), "txtAccept",
               "Accept")
        .onClick.AddListener([handle] {
            if (handle) handle->OnAcceptButtonPressed();
        });
    engine::Button& privacy =
        MakeButton(content, "btn-privacy", {0, 60}, {320, 60}, engine::Color::FromRgba8(90, 100, 130),
                   "txtPrivacyPolicy", "Privacy Policy");
    privacy.onClick.AddListener([handle] {
        if (handle) handle->OnPrivacyPolicyButtonPressed();
    });
    popup.btnTerms = &privacy.gameObject();
}

}  // namespace

void GDPRPopup::RegisterTemplate() {
    engine::Templates::Register("GDPRPopup", Build);
}

}  // namespace game
