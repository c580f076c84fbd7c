/*
 * Builds the pieces that failure popups are put together from: colour pairs, cause pictures, icon
 * buttons and price tags. Each builder creates its objects under the parent it is given and
 * returns references or pointers to them. The cause pictures start hidden, and ShowCausePicture
 * then chooses which of them is seen.
 */
#include "hud/failed/FailedPopupParts.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "hud/failed/FailedArt.h"

namespace game::failed_parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

// Takes no taps, so it cannot block what lies beneath it, and stays inactive until a cause is
// chosen.
GameObject& Picture(GameObject& card, const char* name, Vector2 position, float size,
                    std::shared_ptr<engine::Sprite> sprite) {
    GameObject& object = GameObject::Create(name, &card);
    W::Place(object, {0.5f, 1}, position, {size, size});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    object.SetActive(false);
    return object;
}

}  // namespace

SetColors RedSet() {
    return {W::RedColor(), W::OrangeColor()};
}

SetColors GreenSet() {
    return {W::GreenColor(), W::BlueColor()};
}

// All three share one place and size, so no more than one should be active. The order here must
// match the fields of CausePictures.
CausePictures AddCausePictures(GameObject& card, Vector2 position, float size) {
    return {&Picture(card, "failImageTimer", position, size, failed_art::TimerPicture()),
            &Picture(card, "failImageEnemy", position, size, failed_art::EnemyPicture()),
            &Picture(card, "failImageTrap", position, size, failed_art::TrapPicture())};
}

// Starts from a plain button, then rounds it, narrows its label and adds an icon at the left; the
// button's object is returned for further additions.
GameObject& IconButton(GameObject& parent, std::string_view name, Vector2 position, Vector2 size, Color color,
                       hud_art::Icon icon, std::string_view txtID, std::string_view authored,
                       std::function<void()> onTap) {
    engine::Button& button =
        W::PlainButton(parent, name, {0.5f, 1}, position, size, color, txtID, authored, 30, std::move(onTap));
    GameObject& object = button.gameObject();
    if (auto* image = object.GetComponent<engine::Image>()) image->sprite = W::RoundedSprite(size, 18);
    if (GameObject* label = object.FindChild("Text")) {
        auto& rect = engine::EnsureRectTransform(*label);
        rect.SetAnchors({0, 0}, {1, 1});
        // The label stretches with the button, less room for the icon on both sides so that it
        // stays centred. On a 300 by 80 button it is 300 - 180 = 120 wide and 64 high.
        rect.SetSizeDelta({-2 * size.y - 20, -16});
        rect.SetAnchoredPosition({0, 0});
        if (auto* text = label->GetComponent<engine::Text>()) text->color = Color::white();
    }
    engine::Image& glyph = hud_art::AddIcon(object, icon, size.y * 0.62f, Color::white());
    auto& at = engine::EnsureRectTransform(glyph.gameObject());
    at.SetAnchors({0, 0.5f}, {0, 0.5f});
    // At height 80 the icon is 49.6 wide and placed 48 from the left. With a centred pivot it ends
    // near 73, before the label's start at 90.
    at.SetAnchoredPosition({size.y * 0.6f, 0});
    return object;
}

// Returns the amount's text, so the caller can change the price later without rebuilding the tag.
engine::Text& PriceTag(GameObject& button, int price) {
    GameObject& tag = GameObject::Create("price", &button);
    W::Place(tag, {1, 0.5f}, {-70, 0}, {110, 56});
    GameObject& coin = GameObject::Create("coin", &tag);
    W::Place(coin, {0, 0.5f}, {20, 0}, {36, 36});
    auto& disc = coin.AddComponent<engine::Image>();
    disc.sprite = W::CircleSprite(36);
    disc.color = hud_art::Accent();
    // Neither the coin nor the amount takes taps, so a tap on the price is left to the button.
    disc.raycastTarget = false;
    engine::Text& amount = W::FixedLabel(tag, "coinValue", "", std::to_string(price), 28);
    W::Place(amount.gameObject(), {0, 0.5f}, {75, 0}, {70, 50});
    amount.color = Color::white();
    amount.raycastTarget = false;
    return amount;
}

void ShowCausePicture(failed_rules::CausePicture picture, engine::GameObject* timer,
                      engine::GameObject* enemy, engine::GameObject* trap) {
    using failed_rules::CausePicture;
    // Every given picture is switched on or off, so the one from an earlier failure disappears;
    // null pointers are skipped, and a cause that matches none hides all three.
    if (timer) timer->SetActive(picture == CausePicture::Timer);
    if (enemy) enemy->SetActive(picture == CausePicture::Enemy);
    if (trap) trap->SetActive(picture == CausePicture::Trap);
}

}  // namespace game::failed_parts
