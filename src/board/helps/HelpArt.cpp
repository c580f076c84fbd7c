/*
 * Draws the help pictures as white sprites from inside/outside tests: each shape is a function
 * that says whether a point on a 0..1 square, y growing upwards, belongs to it. The rasterizer
 * asks it pixel by pixel, with the pixel position divided by the picture's size. Sprites are made
 * on the first request and shared by later callers. The two animator functions stand apart from
 * the drawing: they give a hand object states that write its local scale.
 */
#include "board/helps/HelpArt.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/render/sprites/Sprite.h"

namespace game::help_art {

namespace {

using engine::Color;

// Width and height of each picture in pixels. The shapes work on fractions of it, so changing it
// alters the sharpness and not the outline.
constexpr int kSize = 128;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// A fist with the index finger up, on coordinates 0..1.
bool HandShape(float x, float y) {
    // How far the point lies outside a box, 0 within it. Accepting up to 0.1 beyond the box rounds
    // its corners, so the fist spans x 0.29 to 0.83 and y 0.05 to 0.51.
    const float fx = std::fmax(0.0f, std::fabs(x - 0.56f) - 0.17f),
                fy = std::fmax(0.0f, std::fabs(y - 0.28f) - 0.13f);
    const bool fist = Length(fx, fy) < 0.1f;
    // Starts at y 0.32, inside the fist, so no gap shows between them. The tip circle has the
    // finger's half width as its radius and rounds the end off at y 0.92.
    const bool finger = std::fabs(x - 0.34f) < 0.08f && y > 0.32f && y < 0.84f;
    const bool tip = Length(x - 0.34f, y - 0.84f) < 0.08f;
    const bool thumb = Length(x - 0.22f, y - 0.36f) < 0.07f;
    return fist || finger || tip || thumb;
}

// The head's half width shrinks from 0.42 at y 0.55 to 0 at y 0.95. The shaft runs on to 0.58, a
// little into the head, so the two parts join without a seam.
bool ArrowShape(float x, float y) {
    const bool head = y > 0.55f && std::fabs(x - 0.5f) < (0.95f - y) * 1.05f;
    const bool shaft = y <= 0.58f && y > 0.08f && std::fabs(x - 0.5f) < 0.12f;
    return head || shaft;
}

std::shared_ptr<engine::Sprite> Drawn(const std::string& name, bool (*inside)(float, float)) {
    return std::make_shared<engine::Sprite>(
        name, engine::ShapeSprites::Rasterize(
                  kSize, kSize, [inside](float px, float py) { return inside(px / kSize, py / kSize); },
                  Color::white()));
}

// Symbols on 0..1: the directions, a portal, ice, a cannon, an enemy and the arrow pad.
bool Inside(std::string_view name, float x, float y) {
    const float cx = x - 0.5f, cy = y - 0.5f;
    if (name == "symbol-up") return ArrowShape(x, y);
    // The other directions turn the point and not the picture. For the right arrow the point (0.9,
    // 0.5) becomes (0.5, 0.9), which lies in the head of the upward arrow.
    if (name == "symbol-down") return ArrowShape(x, 1 - y);
    if (name == "symbol-right") return ArrowShape(1 - y, x);
    if (name == "symbol-left") return ArrowShape(y, 1 - x);
    if (name == "symbol-teleport") {
        const float r = Length(cx, cy);
        return (r > 0.3f && r < 0.44f) || r < 0.14f;
    }
    if (name == "symbol-slippery") {
        // Absolute values fold the four quarters into one, so a single comparison of a and b gives
        // both diagonals. With the upright and level lines that makes a star of eight arms, cut
        // off by the circle.
        const float a = std::fabs(cx), b = std::fabs(cy);
        const bool arms = (a < 0.05f || b < 0.05f || std::fabs(a - b) < 0.05f) && Length(cx, cy) < 0.44f;
        return arms;
    }
    if (name == "symbol-trap") {
        // The body is a circle around (0.4, 0.42). The barrel starts at x 0.45, inside that
        // circle, and reaches x 0.94.
        const bool body = Length(cx + 0.1f, cy + 0.08f) < 0.26f;
        const bool barrel = cx > -0.05f && cx < 0.44f && std::fabs(cy - 0.08f) < 0.1f;
        return body || barrel;
    }
    if (name == "symbol-enemy") {
        const bool head = Length(cx, cy) < 0.4f;
        const bool eyes = Length(cx - 0.15f, cy - 0.1f) < 0.07f || Length(cx + 0.15f, cy - 0.1f) < 0.07f;
        return head && !eyes;
    }
    if (name == "symbol-joystick") {
        const float a = std::fabs(cx), b = std::fabs(cy);
        const bool cross = (a < 0.13f && b < 0.44f) || (b < 0.13f && a < 0.44f);
        return cross && Length(cx, cy) > 0.06f;
    }
    return Length(cx, cy) < 0.2f;
}

}  // namespace

std::shared_ptr<engine::Sprite> Hand() {
    // Built on the first call and kept until the program ends; callers share the one sprite, so a
    // change made to it shows wherever it is used.
    static const auto sprite = Drawn("help-hand", HandShape);
    return sprite;
}

std::shared_ptr<engine::Sprite> ArrowUp() {
    static const auto sprite = Drawn("help-arrow", ArrowShape);
    return sprite;
}

// Keeps one sprite per name, unknown names included. The transparent comparison lets the lookup
// take the view directly; a string is made only for a new name, and the drawing function captures
// its own copy of it.
std::shared_ptr<engine::Sprite> Symbol(std::string_view name) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> made;
    if (auto found = made.find(name); found != made.end()) return found->second;
    const std::string key(name);
    auto sprite = std::make_shared<engine::Sprite>(
        "help-" + key,
        engine::ShapeSprites::Rasterize(
            kSize, kSize, [key](float px, float py) { return Inside(key, px / kSize, py / kSize); },
            Color::white()));
    made.emplace(key, sprite);
    return sprite;
}

// The states run Idle, Pressed, Held, Lifted and back to Idle; the two triggers start the press
// and the lift. Halfway through a press the scale is 0.925. The steps hold a handle, so they do
// nothing once the hand is gone.
void AddPressAndLift(engine::GameObject& hand) {
    auto& animator = hand.AddComponent<engine::Animator>();
    engine::Handle<engine::GameObject> held(&hand);
    auto scaleTo = [held](float from, float to) {
        return [held, from, to](float t) {
            if (engine::GameObject* h = held.get()) {
                const float s = from + (to - from) * std::fmin(1.0f, t);
                // Keeps the sign of the x scale, so a hand mirrored by a negative scale stays
                // mirrored while its size changes.
                h->transform().localScale = {std::copysign(s, h->transform().localScale.x), s, 1};
            }
        };
    };
    animator.AddState("Idle", 0, [](float) {});
    animator.AddState("Pressed", 0.2f, scaleTo(1.0f, 0.85f), "Held");
    animator.AddState("Held", 0, [](float) {});
    animator.AddState("Lifted", 0.2f, scaleTo(0.85f, 1.0f), "Idle");
    animator.AddTransition("Hand_Press", "Pressed");
    animator.AddTransition("hand_UP", "Lifted");
}

void AddTapping(engine::GameObject& hand) {
    auto& animator = hand.AddComponent<engine::Animator>();
    engine::Handle<engine::GameObject> held(&hand);
    animator.AddState(
        "Tap", 1.0f,
        [held](float t) {
            if (engine::GameObject* h = held.get()) {
                // The absolute sine gives two taps per run: the scale falls to 0.86 at t 0.25 and
                // 0.75 and is 1 at 0, 0.5 and 1, so the end of a run meets the start of the next
                // without a jump.
                const float s = 1 - 0.14f * std::fabs(std::sin(t * 6.2831853f));
                h->transform().localScale = {std::copysign(s, h->transform().localScale.x), s, 1};
            }
        },
        {}, true);
}

}  // namespace game::help_art
