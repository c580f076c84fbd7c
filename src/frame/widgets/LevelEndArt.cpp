/*
 * Builds small pictures out of tinted shape sprites, with offsets and extents given as fractions
 * of the requested size so that one set of numbers serves any scale. Piece adds a child image at
 * the object's centre, while OwnImage lets the coin's rim and the star use the object itself. The
 * full chest is built from the same coins. Nothing is remembered between calls, so drawing a
 * picture made of pieces twice on one object adds a second set of children.
 */
#include "frame/widgets/LevelEndArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/widgets/PopupWidgets.h"

namespace game::levelend_art {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeSprites;
using engine::Vector2;
using W = PopupWidgets;

// Positions count from the parent's centre. The image comes from Picture, which turns its raycast
// target off, so a drawn piece never takes a tap meant for the button or card around it.
engine::Image& Piece(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                     std::shared_ptr<engine::Sprite> sprite, Color color) {
    engine::Image& image = W::Picture(parent, name, {0.5f, 0.5f}, position, size, std::move(sprite));
    image.color = color;
    return image;
}

// An image the object already has is reused and restyled, so a coin or star can be drawn on an
// object that was given an image earlier.
engine::Image& OwnImage(GameObject& object) {
    auto* image = object.GetComponent<engine::Image>();
    return image ? *image : object.AddComponent<engine::Image>();
}

}  // namespace

Color Gold() {
    return Color::FromRgba8(250, 196, 48);
}
Color GoldDark() {
    return Color::FromRgba8(214, 146, 22);
}
Color Grey() {
    return Color::FromRgba8(150, 150, 156);
}

// Look 0 and any number without a case of its own get the green box.
Color BoxColor(int look) {
    switch (look) {
        case 1:
            return Color::FromRgba8(60, 130, 220);
        case 2:
            return Color::FromRgba8(220, 70, 70);
        case 3:
            return Color::FromRgba8(150, 90, 210);
        default:
            return Color::FromRgba8(70, 170, 90);
    }
}

// The rim is the object's own image, so the caller must have sized the object to `size`; the
// parameter only sets the children and the sprite's pixels. At size 100 the 82 wide face leaves a
// rim 9 wide all round.
engine::Image& DrawCoin(GameObject& object, float size) {
    const int pixels = static_cast<int>(size * 2);
    engine::Image& rim = OwnImage(object);
    rim.sprite = ShapeSprites::Circle(pixels);
    rim.color = GoldDark();
    Piece(object, "face", {0, 0}, {size * 0.82f, size * 0.82f}, ShapeSprites::Circle(pixels), Gold());
    Piece(object, "shine", {-size * 0.12f, size * 0.12f}, {size * 0.3f, size * 0.3f},
          ShapeSprites::Circle(pixels / 3), Color::FromRgba8(255, 236, 160));
    return rim;
}

// At size 100 the body spans -44 to 16 in height and the cap 10 to 30, so they overlap and no gap
// shows. The ribbon runs from -44 to 32 across both, and the two bow halves meet at the middle.
// Tinting the returned body leaves the cap's darker shade as it was.
engine::Image& DrawGiftBox(GameObject& object, float size, int look) {
    const Color color = BoxColor(look);
    const Color ribbon = Color::FromRgba8(255, 220, 90);
    const int px = static_cast<int>(size * 2);
    engine::Image& body = Piece(object, "box-bottom", {0, -size * 0.14f}, {size * 0.8f, size * 0.6f},
                                ShapeSprites::RoundedRect(px, px * 3 / 4, size * 0.12f), color);
    Piece(object, "box-cap", {0, size * 0.2f}, {size * 0.92f, size * 0.2f},
          ShapeSprites::RoundedRect(px, px / 4, size * 0.08f),
          Color(color.r * 0.85f, color.g * 0.85f, color.b * 0.85f, color.a));
    Piece(object, "ribbon", {0, -size * 0.06f}, {size * 0.14f, size * 0.76f},
          ShapeSprites::RoundedRect(px / 6, px, 2), ribbon);
    Piece(object, "bow-left", {-size * 0.13f, size * 0.37f}, {size * 0.26f, size * 0.18f},
          ShapeSprites::Circle(px / 3), ribbon);
    Piece(object, "bow-right", {size * 0.13f, size * 0.37f}, {size * 0.26f, size * 0.18f},
          ShapeSprites::Circle(px / 3), ribbon);
    return body;
}

void DrawChest(GameObject& object, Vector2 size, bool full) {
    const Color wood = Color::FromRgba8(150, 92, 48);
    const Color band = Color::FromRgba8(96, 58, 30);
    const int w = static_cast<int>(size.x * 2);
    const int h = static_cast<int>(size.y * 2);
    if (full) {
        // The coins are made before the body, which then covers their lower parts: the body's top
        // edge is at 0.11 of the height and the coin centres at 0.12 or 0.17. In a chest 200 wide
        // they stand at -64, -32, 0, 32 and 64 and are 44 wide, so neighbours overlap.
        for (int i = 0; i < 5; ++i) {
            const float x = (static_cast<float>(i) - 2) * size.x * 0.16f;
            const float y = size.y * (0.12f + 0.05f * static_cast<float>(i % 2));
            GameObject& coin = GameObject::Create("coin" + std::to_string(i), &object);
            W::Place(coin, {0.5f, 0.5f}, {x, y}, {size.x * 0.22f, size.x * 0.22f});
            DrawCoin(coin, size.x * 0.22f);
        }
    } else {
        Piece(object, "lid", {0, size.y * 0.18f}, {size.x * 0.9f, size.y * 0.32f},
              ShapeSprites::RoundedRect(w, h / 3, size.y * 0.12f), band);
    }
    Piece(object, "body", {0, -size.y * 0.14f}, {size.x * 0.9f, size.y * 0.5f},
          ShapeSprites::RoundedRect(w, h / 2, size.y * 0.08f), wood);
    Piece(object, "lock", {0, -size.y * 0.05f}, {size.x * 0.12f, size.y * 0.16f},
          ShapeSprites::RoundedRect(w / 8, h / 6, 3), Gold());
}

// Ten corners, 36 degrees apart, alternate between the outer radius 0.5 and the inner 0.21 in a
// unit box. The first lies at 90 degrees, (0.5, 1), which puts a point at the top. `size` sets
// only the sprite's pixels; the object's rectangle is the caller's.
engine::Image& DrawStar(GameObject& object, float size, Color color) {
    std::vector<Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        const float radius = i % 2 == 0 ? 0.5f : 0.21f;
        corners.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
    }
    engine::Image& image = OwnImage(object);
    const int px = static_cast<int>(size * 2);
    image.sprite = ShapeSprites::Polygon(px, px, corners);
    image.color = color;
    return image;
}

void DrawShareMark(GameObject& object, float size, Color color) {
    const int px = static_cast<int>(size);
    // Each link is centred halfway between the left dot and a right one. The slope is 0.26 over
    // 0.54, close to the 25 degrees used below, and the dots are made last so that they cover the
    // links' ends.
    const Vector2 dots[] = {{-size * 0.28f, 0}, {size * 0.26f, size * 0.26f}, {size * 0.26f, -size * 0.26f}};
    Piece(object, "link-up", {0, size * 0.13f}, {size * 0.56f, size * 0.08f},
          ShapeSprites::RoundedRect(px, px / 6, 2), color)
        .gameObject()
        .transform()
        .localEulerAngles = engine::Vector3{0, 0, 25};
    Piece(object, "link-down", {0, -size * 0.13f}, {size * 0.56f, size * 0.08f},
          ShapeSprites::RoundedRect(px, px / 6, 2), color)
        .gameObject()
        .transform()
        .localEulerAngles = engine::Vector3{0, 0, -25};
    for (int i = 0; i < 3; ++i)
        Piece(object, i == 0 ? "dot0" : (i == 1 ? "dot1" : "dot2"), dots[i], {size * 0.3f, size * 0.3f},
              ShapeSprites::Circle(px / 2), color);
}

}  // namespace game::levelend_art
