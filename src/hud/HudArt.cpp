/*
 * Draws the display's icons from formulas instead of picture files. Inside decides whether a point
 * of the unit box belongs to an icon, IconSprite turns that test into a white bitmap and keeps it
 * in a static map, and AddIcon hangs the sprite on a child image whose colour tints it. Because
 * the colour lives in the image, one sprite serves every tint. The map has no lock and its entries
 * are not removed, so each new pixel size adds a bitmap that stays. AddBadge follows the same
 * pattern with a ready-made circle and a text label.
 */
#include "hud/HudArt.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace game::hud_art {

namespace {

using engine::Color;

// Inside tests on a unit box (0..1, y up), so every icon scales with its picture.
bool Disc(float x, float y, float cx, float cy, float r) {
    // Compares squared distances, which avoids a square root; points exactly on the edge count as
    // inside.
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Both edges belong to the ring. r0 must not exceed r1, or no point can pass.
bool Ring(float x, float y, float cx, float cy, float r0, float r1) {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= r1 * r1 && d >= r0 * r0;
}

bool Box(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Inside the triangle a, b, c.
bool Tri(float x, float y, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    // The sign of this cross product tells on which side of the line from p to q the point lies;
    // zero means on the line.
    const auto side = [&](engine::Vector2 p, engine::Vector2 q) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // A point is outside only when the signs are mixed, so corners may be given in either winding
    // and edges count as inside. For the Play triangle, (0.5, 0.5) gives about -0.108, -0.09 and
    // -0.09: no positive sign, so it is inside.
    return !(neg && pos);
}

float AngleDeg(float x, float y, float cx, float cy) {
    // atan2 answers from -180 to 180 degrees, and the shift below brings that to 0 to 360,
    // counter-clockwise from the right. Straight down comes out as -90 and becomes 270.
    float a = std::atan2(y - cy, x - cx) * 57.29578f;
    return a < 0 ? a + 360 : a;
}

// Shapes joined with || add ink and a negated shape cuts a hole. A new icon needs its own case
// here, or it rasterises as an empty picture.
bool Inside(Icon icon, float x, float y) {
    switch (icon) {
        case Icon::Pause:
            return Box(x, y, 0.28f, 0.22f, 0.43f, 0.78f) || Box(x, y, 0.57f, 0.22f, 0.72f, 0.78f);
        case Icon::Hint:  // a light bulb
            return Disc(x, y, 0.5f, 0.6f, 0.24f) || Box(x, y, 0.4f, 0.2f, 0.6f, 0.4f) ||
                   Box(x, y, 0.43f, 0.12f, 0.57f, 0.18f);
        case Icon::Reset: {  // a round arrow
            const float a = AngleDeg(x, y, 0.5f, 0.5f);
            // The ring is left open from 350 degrees through 0 to 60, and the triangle fills that
            // gap as the arrowhead.
            return (Ring(x, y, 0.5f, 0.5f, 0.2f, 0.32f) && a > 60 && a < 350) ||
                   Tri(x, y, {0.68f, 0.8f}, {0.9f, 0.6f}, {0.62f, 0.52f});
        }
        case Icon::Theme:  // a palette with holes
            return Disc(x, y, 0.5f, 0.5f, 0.34f) && !Disc(x, y, 0.38f, 0.64f, 0.07f) &&
                   !Disc(x, y, 0.6f, 0.66f, 0.07f) && !Disc(x, y, 0.66f, 0.44f, 0.07f) &&
                   !Disc(x, y, 0.4f, 0.36f, 0.09f);
        case Icon::Shop:  // a bag with a handle
            // The ring is centred on the bag's top edge at 0.62, so the y test keeps only the
            // upper half as the handle.
            return Box(x, y, 0.24f, 0.16f, 0.76f, 0.62f) ||
                   (Ring(x, y, 0.5f, 0.62f, 0.12f, 0.18f) && y > 0.62f);
        case Icon::Pad:  // four arrows around a dot
            return Tri(x, y, {0.5f, 0.94f}, {0.36f, 0.72f}, {0.64f, 0.72f}) ||
                   Tri(x, y, {0.5f, 0.06f}, {0.36f, 0.28f}, {0.64f, 0.28f}) ||
                   Tri(x, y, {0.06f, 0.5f}, {0.28f, 0.36f}, {0.28f, 0.64f}) ||
                   Tri(x, y, {0.94f, 0.5f}, {0.72f, 0.36f}, {0.72f, 0.64f}) || Disc(x, y, 0.5f, 0.5f, 0.1f);
        case Icon::Play:
            return Tri(x, y, {0.32f, 0.2f}, {0.32f, 0.8f}, {0.8f, 0.5f});
        case Icon::Close: {
            // d1 is zero on the rising diagonal and d2 on the falling one, so a limit of 0.1 on
            // either draws two crossing bars. The box trims their ends.
            const float d1 = std::fabs((x - 0.5f) - (y - 0.5f)), d2 = std::fabs((x - 0.5f) + (y - 0.5f));
            return Box(x, y, 0.2f, 0.2f, 0.8f, 0.8f) && (d1 < 0.1f || d2 < 0.1f);
        }
        case Icon::Home:
            // The walls reach 0.54, slightly above the roof's base at 0.52, so no gap shows
            // between them; the second box cuts out the door.
            return Tri(x, y, {0.5f, 0.86f}, {0.14f, 0.52f}, {0.86f, 0.52f}) ||
                   (Box(x, y, 0.24f, 0.16f, 0.76f, 0.54f) && !Box(x, y, 0.42f, 0.16f, 0.58f, 0.4f));
        case Icon::Sound:  // a speaker with waves
            // The waves are full rings cut by an x limit, which leaves just the arcs to the right
            // of the speaker.
            return Box(x, y, 0.14f, 0.38f, 0.3f, 0.62f) ||
                   Tri(x, y, {0.3f, 0.5f}, {0.5f, 0.18f}, {0.5f, 0.82f}) ||
                   Box(x, y, 0.3f, 0.38f, 0.4f, 0.62f) ||
                   (Ring(x, y, 0.5f, 0.5f, 0.14f, 0.21f) && x > 0.56f) ||
                   (Ring(x, y, 0.5f, 0.5f, 0.28f, 0.35f) && x > 0.6f);
        case Icon::Music:  // two notes on a beam
            // The slanted beam is a four-sided shape made of two triangles that share the edge
            // from (0.35, 0.8) to (0.82, 0.74).
            return Disc(x, y, 0.3f, 0.26f, 0.11f) || Disc(x, y, 0.7f, 0.34f, 0.11f) ||
                   Box(x, y, 0.35f, 0.26f, 0.42f, 0.8f) || Box(x, y, 0.75f, 0.34f, 0.82f, 0.86f) ||
                   Tri(x, y, {0.35f, 0.8f}, {0.82f, 0.86f}, {0.82f, 0.74f}) ||
                   Tri(x, y, {0.35f, 0.8f}, {0.35f, 0.68f}, {0.82f, 0.74f});
        case Icon::Vibration:  // a phone between shake marks
            return (Box(x, y, 0.36f, 0.14f, 0.64f, 0.86f) && !Box(x, y, 0.41f, 0.24f, 0.59f, 0.76f)) ||
                   Box(x, y, 0.2f, 0.34f, 0.26f, 0.66f) || Box(x, y, 0.74f, 0.34f, 0.8f, 0.66f) ||
                   Box(x, y, 0.08f, 0.4f, 0.13f, 0.6f) || Box(x, y, 0.87f, 0.4f, 0.92f, 0.6f);
        case Icon::Chat:  // a speech bubble
            return Disc(x, y, 0.5f, 0.56f, 0.32f) || Tri(x, y, {0.26f, 0.36f}, {0.2f, 0.12f}, {0.46f, 0.28f});
        case Icon::Video:  // a film frame with a play mark cut out
            return Box(x, y, 0.16f, 0.26f, 0.84f, 0.74f) &&
                   !Tri(x, y, {0.42f, 0.36f}, {0.42f, 0.64f}, {0.64f, 0.5f});
    }
    return false;
}

}  // namespace

std::shared_ptr<engine::Sprite> IconSprite(Icon icon, int size) {
    static std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> made;
    // Looking up a new key inserts an empty pointer, and the reference lets the block below fill
    // that same entry.
    auto& sprite = made[{static_cast<int>(icon), size}];
    if (!sprite) {
        const float s = static_cast<float>(size);
        // Dividing by the size maps pixels to the unit box: at size 96, pixel 48 is tested as 0.5.
        auto bitmap = engine::ShapeSprites::Rasterize(
            size, size, [icon, s](float x, float y) { return Inside(icon, x / s, y / s); }, Color::white());
        sprite = std::make_shared<engine::Sprite>("HudIcon", bitmap);
    }
    return sprite;
}

engine::Image& AddIcon(engine::GameObject& parent, Icon icon, float size, Color color) {
    engine::GameObject& object = engine::GameObject::Create("icon", &parent);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({size, size});
    auto& image = object.AddComponent<engine::Image>();
    // Always rasterised at 96 pixels whatever the shown size, so icons of one kind share a sprite
    // and the rect does the scaling.
    image.sprite = IconSprite(icon, 96);
    image.color = color;
    // The icon takes no pointer hits, so it does not block the button it decorates.
    image.raycastTarget = false;
    return image;
}

engine::GameObject& AddBadge(engine::GameObject& parent, const char* name, Color fill, const char* text) {
    engine::GameObject& badge = engine::GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(badge);
    // Both anchors sit on the parent's top right corner, so the badge follows that corner when the
    // parent changes size; the offset moves it 10 units inwards on each axis.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-10, -10});
    rect.SetSizeDelta({44, 44});
    auto& image = badge.AddComponent<engine::Image>();
    image.sprite = engine::ShapeSprites::Circle(64);
    image.color = fill;
    image.raycastTarget = false;
    engine::GameObject& label = engine::GameObject::Create("Text", &badge);
    auto& labelRect = engine::EnsureRectTransform(label);
    // Anchors at opposite corners with a zero size delta make the label fill the badge, which lets
    // the text centre itself.
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({0, 0});
    auto& t = label.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = 26;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.color = Color::white();
    return badge;
}

Color ButtonRim() {
    return Color::FromRgba8(34, 40, 66);
}
Color Accent() {
    return Color::FromRgba8(255, 176, 46);
}
Color PanelInk() {
    return Color::FromRgba8(40, 44, 60);
}

}  // namespace game::hud_art
