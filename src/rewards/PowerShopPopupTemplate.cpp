// The "PowerShopPopup" template: a card with the title and description, and four pack rows, each with
// its icon ("img_bg/img_power"), its count line ("desc") and its button ("btn"); the first row's button
// asks for a video, the others show their price ("btn/value") beside a coin.

#include <cmath>
#include <memory>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/render/sprites/Sprite.h"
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
constexpr float kPi = 3.14159265f;

// The row pictures, drawn in white and tinted by the image: a light bulb for the hint power, a
// five-pointed star for any other. Points run from 0 to 1 with y growing upwards.
bool InBulb(float x, float y) {
    // The glass is a circle of radius 0.3 around (0.5, 0.6), so its lowest point is at y 0.3. The
    // neck reaches up to 0.44 and overlaps it, which leaves no gap between them.
    const float dx = x - 0.5f, dy = y - 0.6f;
    const bool glass = dx * dx + dy * dy < 0.3f * 0.3f;
    const bool neck = x > 0.36f && x < 0.64f && y > 0.24f && y < 0.44f;
    // Two bars below the neck, the lower one narrower. The empty bands from 0.21 to 0.24 and from
    // 0.14 to 0.17 make them read as a screw thread.
    const bool thread = (x > 0.38f && x < 0.62f && y > 0.17f && y < 0.21f) ||
                        (x > 0.42f && x < 0.58f && y > 0.09f && y < 0.14f);
    return glass || neck || thread;
}

// Tests a point against an outline whose radius depends on its direction. Straight up gives phase
// 0, tip 1 and a radius of 0.46; halfway to the next point gives phase 0.5, tip 0 and a radius of
// 0.2.
bool InStar(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.47f;
    const float radius = std::sqrt(dx * dx + dy * dy);
    const float sector = 2 * kPi / 5;
    // Subtracting a quarter turn puts one point of the star at the top. Adding two full turns
    // keeps the angle positive, because fmod keeps the sign of its input and a negative phase
    // would spoil the tip value.
    const float angle = std::atan2(dy, dx) - kPi / 2 + 4 * kPi;
    const float phase = std::fmod(angle, sector) / sector;
    const float tip = std::fabs(phase - 0.5f) * 2;  // 1 towards a point, 0 between two
    // Squaring the tip value narrows the arms: at tip 0.5 the limit is 0.265, where a straight
    // blend would give 0.33.
    return radius < 0.2f + 0.26f * tip * tip;
}

// The shape tests work in units from 0 to 1, so the pixel position is divided by the size: pixel
// 64 of 128 becomes 0.5. The shapes therefore don't depend on the resolution.
template <class Inside>
std::shared_ptr<engine::Sprite> Drawn(const char* name, Inside inside) {
    constexpr int kSize = 128;
    return std::make_shared<engine::Sprite>(
        name, engine::ShapeSprites::Rasterize(
                  kSize, kSize, [inside](float x, float y) { return inside(x / kSize, y / kSize); },
                  Color::white()));
}

// The child names set here are the paths FillRows searches for, so a renamed child would silently
// stay unfilled. The index serves both as the row's place and as the pack number its button
// reports.
GameObject& Row(GameObject& card, PowerShopPopup& popup, int index) {
    GameObject& row = GameObject::Create("power_" + std::to_string(index), &card);
    // Rows are 144 apart, the height of 130 plus a gap of 14, so rows 0 to 3 sit at -300, -444,
    // -588 and -732.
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
        // The listener holds a handle and tests it before the call, so a tap does nothing once the
        // popup is gone.
        engine::Handle<PowerShopPopup> handle(&popup);
        button.onClick.AddListener([handle, index] {
            if (handle) handle->OnCoinButtonPressed(index);
        });
        // Only coin rows rename their label. The video row has no "btn/value", so FillRows leaves
        // its free text alone instead of writing a price over it.
        if (GameObject* label = button.gameObject().FindChild("Text")) label->SetName("value");
        GameObject& coin = GameObject::Create("coin", &button.gameObject());
        W::Place(coin, {0, 0.5f}, {28, 0}, {34, 34});
        levelend_art::DrawCoin(coin, 34);
        if (GameObject* value = button.gameObject().FindChild("value")) {
            auto& rect = *value->GetComponent<engine::RectTransform>();
            // The label is made narrower and moved right to clear the coin, which is 34 wide
            // around x 28 and so ends at 45.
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
    // Rows are added in index order, which FillRows relies on when it pairs them with the packs.
    for (int i = 0; i < 4; ++i) popup.powerObjects.emplace_back(&Row(content, popup, i));

    // The hint power's bulb, and a star for any other power.
    auto bulb = Drawn("PowerBulb", InBulb);
    popup.power_img.push_back(bulb);
    popup.power_img.push_back(Drawn("PowerStar", InStar));
    // Row creates its picture without a sprite, so the bulb is put in here as the starting look.
    // The yellow tint is set only here; FillRows changes the sprite and size but not the colour,
    // so the star is tinted too.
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
