/*
 * Creates the objects and components popups are put together from, and hands back references so
 * that callers can adjust them. Place and Stretch set the rectangles, the sprite helpers draw the
 * shapes, and the panels, labels and buttons are composed from these. PopupFrame joins root,
 * backdrop and card in the order they must lie. The functions share no state, and most of them
 * create something new on each call, so each belongs in the one-time building of a screen.
 */
#include "frame/widgets/PopupWidgets.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/FadeGameObjectAnim.h"
#include "base/ScaleGameObjectAnim.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/FitInParent.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

// An existing rectangle is reused, so this also serves objects that were placed before. With the
// anchors on opposite corners, a size delta of zero means exactly the parent's size.
engine::RectTransform& PopupWidgets::Stretch(GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return *rect;
}

engine::RectTransform& PopupWidgets::Stretch(GameObject& object, float inset) {
    engine::RectTransform& rect = Stretch(object);
    // The size delta is relative to the parent here, so the inset is taken off twice, once for
    // each side: inset 4 in a 300 x 40 track leaves 292 x 32.
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    return rect;
}

// The position leads from the anchor point to the rectangle's centre, so a piece in a corner needs
// an offset of at least half its size to stay inside the parent.
engine::RectTransform& PopupWidgets::Place(GameObject& object, Vector2 anchor, Vector2 position,
                                           Vector2 size) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

namespace {
constexpr int kDrawScale = 2;
// Both sides must reach this length before Round splits an image into pieces; 600 x 300 still gets
// a single sprite.
constexpr float kLargeSide = 400;
}  // namespace

std::shared_ptr<engine::Sprite> PopupWidgets::CircleSprite(int diameter) {
    return engine::ShapeSprites::Circle(diameter * kDrawScale);
}

std::shared_ptr<engine::Sprite> PopupWidgets::RoundedSprite(Vector2 size, float radius, engine::Color fill) {
    // Fractions of a unit are dropped before doubling, so a width of 100.7 gives 200 pixels. The
    // radius is doubled too, which keeps the corner in proportion.
    return engine::ShapeSprites::RoundedRect(static_cast<int>(size.x) * kDrawScale,
                                             static_cast<int>(size.y) * kDrawScale, radius * kDrawScale,
                                             fill);
}

std::shared_ptr<engine::Sprite> PopupWidgets::HeartSprite(int size) {
    // The classic heart curve, scaled into the unit box with a small margin.
    std::vector<Vector2> corners;
    constexpr int kSteps = 72;
    // The loop stops one step short of the full turn, so the first corner is not repeated. At t =
    // 0 the curve gives (0, 5), the notch at 0.69 of the height; at half a turn it gives (0, -17),
    // the lower tip at 0.08. Dividing by 36 keeps the width, -16 to 16, between 0.06 and 0.94.
    for (int i = 0; i < kSteps; ++i) {
        const double t = 2 * 3.14159265358979 * i / kSteps;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        corners.push_back({static_cast<float>(0.5 + x / 36), static_cast<float>(0.55 + y / 36)});
    }
    return engine::ShapeSprites::Polygon(size * kDrawScale, size * kDrawScale, corners);
}

// Adds an image without looking for an existing one; for an object that already has its image,
// call Round.
engine::Image& PopupWidgets::RoundedImage(GameObject& object, Vector2 size, float radius,
                                          engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    Round(image, size, radius, color);
    return image;
}

// `size` must match the image's rectangle, as it is not read from there. Small images get a sprite
// and a tint. Large ones get child pieces instead, so a later change of colour has to reach those
// pieces, and a second call would add another set.
void PopupWidgets::Round(engine::Image& image, Vector2 size, float radius, engine::Color color) {
    GameObject& object = image.gameObject();
    if (size.x < kLargeSide || size.y < kLargeSide) {
        image.sprite = RoundedSprite(size, radius);
        image.color = color;
        return;
    }
    // A large card is two plain bars and four round corners: the software renderer draws big textured
    // quads with broken edges on tall screens, plain ones and small sprites cleanly.
    image.color = engine::Color(color.r, color.g, color.b, 0);
    auto part = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                    Vector2 sizeDelta, bool round) {
        GameObject& piece = GameObject::Create(name, &object);
        auto& rect = piece.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(position);
        auto& fill = piece.AddComponent<engine::Image>();
        // The bars keep no sprite and are drawn as plain quads; only the corners need a circle.
        if (round) fill.sprite = CircleSprite(static_cast<int>(radius * 2));
        fill.color = color;
        fill.raycastTarget = false;
    };
    const float r = radius;
    // For 600 x 500 with radius 32 the bars measure 600 x 436 and 536 x 500. Together they leave a
    // 32 x 32 square open at each corner, which a quarter of a circle centred 32 in from both
    // edges fills.
    part("Fill-Wide", {0, 0}, {1, 1}, {0, 0}, {0, -2 * r}, false);
    part("Fill-Tall", {0, 0}, {1, 1}, {0, 0}, {-2 * r, 0}, false);
    part("Corner-LowerLeft", {0, 0}, {0, 0}, {r, r}, {2 * r, 2 * r}, true);
    part("Corner-LowerRight", {1, 0}, {1, 0}, {-r, r}, {2 * r, 2 * r}, true);
    part("Corner-UpperLeft", {0, 1}, {0, 1}, {r, -r}, {2 * r, 2 * r}, true);
    part("Corner-UpperRight", {1, 1}, {1, 1}, {-r, -r}, {2 * r, 2 * r}, true);
}

// Must be called before the card is made, so that the veil lies beneath it.
GameObject& PopupWidgets::Backdrop(GameObject& root, engine::Color color) {
    GameObject& backdrop = GameObject::Create("BlackBg", &root);
    Stretch(backdrop);
    backdrop.AddComponent<engine::Image>().color = color;
    backdrop.AddComponent<FadeGameObjectAnim>();
    return backdrop;
}

GameObject& PopupWidgets::Panel(GameObject& root, Vector2 size) {
    GameObject& content = GameObject::Create("MainContent", &root);
    Place(content, {0.5f, 0.5f}, {0, 0}, size);
    RoundedImage(content, size, 28, PanelColor());
    content.AddComponent<ScaleGameObjectAnim>();
    // Measures the card against `root`, its parent, and limits whatever scale the card is given,
    // so the root's rectangle has to span the screen.
    content.AddComponent<FitInParent>();
    return content;
}

// The card does not shrink to its parent by itself: PopupFrame adds FitInParent, and a caller
// using this directly must do so if the card can outgrow the screen.
engine::Image& PopupWidgets::FlatPanel(GameObject& root, Vector2 size, engine::Color color) {
    GameObject& content = GameObject::Create("MainContent", &root);
    Place(content, {0.5f, 0.5f}, {0, 0}, size);
    auto& image = content.AddComponent<engine::Image>();
    image.color = color;
    content.AddComponent<ScaleGameObjectAnim>();
    return image;
}

// Adds a raycaster, a backdrop and a card each time, so call it once for a root.
engine::Image& PopupWidgets::PopupFrame(GameObject& root, Vector2 size, engine::Color panelColor) {
    Stretch(root);
    // Each screen carries its own raycaster so the stack can make covered screens deaf to the pointer.
    root.AddComponent<engine::GraphicRaycaster>();
    Backdrop(root, DimColor());
    engine::Image& panel = FlatPanel(root, size, panelColor);
    panel.gameObject().AddComponent<FitInParent>();
    return panel;
}

// The rectangle is left without a size or place; the caller sets them through the returned text,
// as MessagePopup does with Place.
engine::Text& PopupWidgets::FixedLabel(GameObject& parent, std::string_view name, std::string_view txtID,
                                       std::string_view authored, int fontSize) {
    GameObject& object = GameObject::Create(std::string(name), &parent);
    object.AddComponent<engine::RectTransform>();
    auto& text = object.AddComponent<engine::Text>();
    text.text = std::string(authored);
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = InkColor();
    // Without an id no locale component is added, so nothing here replaces a text that code writes
    // later.
    if (!txtID.empty()) object.AddComponent<LocaleText_uGUI>().txtID = std::string(txtID);
    return text;
}

engine::Text& PopupWidgets::Label(GameObject& parent, std::string_view name, std::string_view txtID,
                                  std::string_view authored, int fontSize) {
    engine::Text& text = FixedLabel(parent, name, txtID, authored, fontSize);
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = fontSize;
    // Size 30 may shrink to 15, while size 16 stops at 10 instead of 8 to stay readable.
    text.resizeTextMinSize = std::max(10, fontSize / 2);
    return text;
}

// The returned text is the child that fills the holder. To move or resize the label, change its
// parent, which carries `name` and the rectangle.
engine::Text& PopupWidgets::PlacedLabel(GameObject& parent, std::string_view name, Vector2 anchor,
                                        Vector2 position, Vector2 size, std::string_view txtID,
                                        std::string_view authored, int fontSize, engine::Color color) {
    GameObject& holder = GameObject::Create(std::string(name), &parent);
    Place(holder, anchor, position, size);
    engine::Text& text = Label(holder, "Text", txtID, authored, fontSize);
    text.color = color;
    Stretch(text.gameObject());
    return text;
}

// The image keeps its default colour; callers that want a tint set it on the returned image, as
// the level-end pieces do.
engine::Image& PopupWidgets::Picture(GameObject& parent, std::string_view name, Vector2 anchor,
                                     Vector2 position, Vector2 size, std::shared_ptr<engine::Sprite> sprite) {
    GameObject& object = GameObject::Create(std::string(name), &parent);
    Place(object, anchor, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

// `width` and `height` are pixels as given, without the doubling the other sprites get, so the
// caller picks the resolution.
engine::Image& PopupWidgets::BarFill(GameObject& track, int width, int height, float radius) {
    GameObject& fill = GameObject::Create("fill", &track);
    Stretch(fill, 4);
    auto& image = fill.AddComponent<engine::Image>();
    image.sprite = engine::ShapeSprites::RoundedRect(width, height, radius);
    image.color = GreenColor();
    // A filled image reveals part of its sprite instead of squeezing it, so the rounded left end
    // keeps its shape at any amount. The bar starts empty and the caller raises fillAmount towards
    // 1.
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillAmount = 0;
    image.raycastTarget = false;
    return image;
}

// Returned without a listener, so the caller must add one for a tap to do anything. The corner
// radius follows the height: a button 80 high gets corners of 24.
engine::Button& PopupWidgets::FlatButton(GameObject& parent, std::string_view name, Vector2 anchor,
                                         Vector2 position, Vector2 size, engine::Color color,
                                         std::string_view txtID, std::string_view authored) {
    GameObject& object = GameObject::Create(std::string(name), &parent);
    Place(object, anchor, position, size);
    RoundedImage(object, size, size.y * 0.3f, color);
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& label = Label(object, "Text", txtID, authored, 30);
    label.color = engine::Color::white();
    auto& rect = *label.gameObject().GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // Keeps the label 12 units from the left and right edges and 6 from the top and bottom: on a
    // 200 x 60 button it may use 176 x 48, and longer texts shrink down to size 15.
    rect.SetSizeDelta({-24, -12});
    return button;
}

engine::Button& PopupWidgets::PlainButton(GameObject& parent, std::string_view name, Vector2 anchor,
                                          Vector2 position, Vector2 size, engine::Color color,
                                          std::string_view txtID, std::string_view authored, int fontSize,
                                          std::function<void()> onClick) {
    GameObject& object = GameObject::Create(std::string(name), &parent);
    Place(object, anchor, position, size);
    object.AddComponent<engine::Image>().color = color;
    auto& button = object.AddComponent<engine::Button>();
    // This label does not shrink, so `fontSize` has to suit the longest translation in the
    // button's rectangle.
    engine::Text& label = FixedLabel(object, "Text", txtID, authored, fontSize);
    label.color = engine::Color::white();
    auto& rect = *label.gameObject().GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button& PopupWidgets::CloseButton(GameObject& panel) {
    GameObject& object = GameObject::Create("btn-close", &panel);
    // The centre sits 36 in from both edges and the button is 56 wide, which leaves a gap of 8 to
    // the card's top and right sides.
    Place(object, {1, 1}, {-36, -36}, {56, 56});
    object.AddComponent<engine::Image>().sprite = CircleSprite(56);
    object.GetComponent<engine::Image>()->color = RedColor();
    auto& button = object.AddComponent<engine::Button>();
    // With an empty id the cross stays the same in every language. The click listener is left to
    // the caller.
    engine::Text& cross = Label(object, "Text", "", "X", 28);
    cross.color = engine::Color::white();
    Stretch(cross.gameObject());
    return button;
}

}  // namespace game
