#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "hud/PausePopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

engine::RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Text& Caption(GameObject& parent, const char* txtID, const char* authored, int size, Color color) {
    GameObject& object = GameObject::Create("Text", &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& text = object.AddComponent<engine::Text>();
    text.text = authored;
    text.fontSize = size;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

void MakeButton(GameObject& parent, const char* name, float y, Color color, const char* txtID,
                const char* authored, std::function<void()> onTap) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, {0.5f, 0.5f}, {0, y}, {360, 84});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::ShapeSprites::RoundedRect(120, 84, 24);
    image.type = engine::Image::Type::Sliced;
    image.color = color;
    object.AddComponent<engine::Button>().onClick.AddListener(std::move(onTap));
    Caption(object, txtID, authored, 32, Color::white());
}

void Build(GameObject& root) {
    auto& rect = engine::EnsureRectTransform(root);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& popup = root.AddComponent<PausePopup>();
    root.AddComponent<engine::GraphicRaycaster>();

    GameObject& backdrop = GameObject::Create("BlackBg", &root);
    auto& backdropRect = engine::EnsureRectTransform(backdrop);
    backdropRect.SetAnchors({0, 0}, {1, 1});
    backdropRect.SetSizeDelta({0, 0});
    backdrop.AddComponent<engine::Image>().color = Color(0, 0, 0, 0.7f);

    GameObject& panel = GameObject::Create("backBgWhite", &root);
    Place(panel, {0.5f, 0.5f}, {0, 0}, {540, 580});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.sprite = engine::ShapeSprites::RoundedRect(96, 96, 28);
    panelImage.type = engine::Image::Type::Sliced;
    panelImage.color = Color::FromRgba8(244, 240, 232);

    GameObject& title = GameObject::Create("Text-Title", &panel);
    Place(title, {0.5f, 1}, {0, -70}, {480, 80});
    Caption(title, "txtPause", "Paused", 44, Color::FromRgba8(40, 44, 60));

    engine::Handle<PausePopup> handle(&popup);
    MakeButton(panel, "btn-resume", 60, Color::FromRgba8(70, 150, 90), "txtResume", "Resume", [handle] {
        if (handle) handle->OnPlayButtonPressed();
    });
    MakeButton(panel, "btn-leave", -60, Color::FromRgba8(200, 80, 70), "txtLeave", "Leave", [handle] {
        if (handle) handle->OnEpisodeButtonPressed();
    });
    MakeButton(panel, "btn-close", -180, Color::FromRgba8(110, 110, 130), "txtClose", "Close", [handle] {
        if (handle) handle->OnCloseButtonPressed();
    });
}

}  // namespace

void PausePopup::RegisterTemplate() {
    engine::Templates::Register("PausePopup", Build);
}

}  // namespace game
