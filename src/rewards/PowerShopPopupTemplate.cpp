// The "PowerShopPopup" template: a card with the title and description, and four pack rows, each with
// its icon ("img_bg/img_power"), its count line ("desc") and its button ("btn"); the first row's button
// asks for a video, the others show their price ("btn/value") beside a coin.

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/PowerShopPopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

constexpr Vector2 kCard{600, 900};
constexpr float kRowHeight = 130;

GameObject& Row(GameObject& card, PowerShopPopup& popup, int index) {
    GameObject& row = GameObject::Create("power_" + std::to_string(index), &card);
    W::Place(row, {0.5f, 1}, {0, -300 - index * (kRowHeight + 14)}, {540, kRowHeight});
    W::RoundedImage(row, {540, kRowHeight}, 24, Color::white()).raycastTarget = false;
    GameObject& back = GameObject::Create("img_bg", &row);
    W::Place(back, {0, 0.5f}, {80, 0}, {110, 110});
    W::RoundedImage(back, {110, 110}, 55, Color::FromRgba8(226, 236, 250)).raycastTarget = false;
    W::Picture(back, "img_power", {0.5f, 0.5f}, {0, 0}, {100, 100}, nullptr);
    engine::Text& desc = W::FixedLabel(row, "desc", "", "", 28);
    desc.color = W::InkColor();
    desc.alignment = engine::TextAnchor::MiddleLeft;
    W::Place(desc.gameObject(), {0, 0.5f}, {250, 0}, {170, 90});
    const bool video = index == 0;
    engine::Button& button =
        W::FlatButton(row, "btn", {1, 0.5f}, {-100, 0}, {170, 76}, video ? W::GreenColor() : W::OrangeColor(),
                      video ? "txtFree" : "", video ? "FREE" : "");
    if (video) {
        button.onClick.AddListener(W::Call(popup, &PowerShopPopup::OnFreeVideoButtonPressed));
    } else {
        engine::Handle<PowerShopPopup> handle(&popup);
        button.onClick.AddListener([handle, index] {
            if (handle) handle->OnCoinButtonPressed(index);
        });
        if (GameObject* label = button.gameObject().FindChild("Text")) label->SetName("value");
        GameObject& coin = GameObject::Create("coin", &button.gameObject());
        W::Place(coin, {0, 0.5f}, {28, 0}, {34, 34});
        levelend_art::DrawCoin(coin, 34);
        if (GameObject* value = button.gameObject().FindChild("value")) {
            auto& rect = *value->GetComponent<engine::RectTransform>();
            rect.SetSizeDelta({-60, -12});
            rect.SetAnchoredPosition({20, 0});
        }
    }
    return row;
}

void Build(GameObject& root) {
    auto& popup = root.AddComponent<PowerShopPopup>();
    engine::Image& card = W::PopupFrame(root, kCard, W::PaperColor());
    card.sprite = W::RoundedSprite(kCard, 36);
    GameObject& content = card.gameObject();
    engine::Text& title = W::PlacedLabel(content, "tiltle_text", {0.5f, 1}, {0, -64}, {480, 64}, "", "Hints",
                                         42, W::InkColor());
    title.alignment = engine::TextAnchor::MiddleCenter;
    popup.tiltle_text = engine::Handle<engine::Text>(&title);
    engine::Text& desc = W::PlacedLabel(content, "desc_text", {0.5f, 1}, {0, -160}, {500, 110}, "", "", 28,
                                        W::MutedInkColor());
    desc.alignment = engine::TextAnchor::MiddleCenter;
    popup.desc_text = engine::Handle<engine::Text>(&desc);
    W::CloseButton(content).onClick.AddListener(W::Call(popup, &PowerShopPopup::OnCloseButtonPressed));
    for (int i = 0; i < 4; ++i) popup.powerObjects.emplace_back(&Row(content, popup, i));

    // The hint power's bulb, and a plain star for any other power.
    auto bulb = W::CircleSprite(100);
    popup.power_img.push_back(bulb);
    popup.power_img.push_back(engine::ShapeSprites::RoundedRect(80, 80, 20));
    for (const auto& row : popup.powerObjects) {
        if (GameObject* icon = row->FindChild("img_bg/img_power")) {
            if (auto* image = icon->GetComponent<engine::Image>()) {
                image->sprite = bulb;
                image->color = Color::FromRgba8(255, 214, 80);
            }
        }
    }
}

}  // namespace

void PowerShopPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kPowerShopPopup, Build);
}

}  // namespace game
