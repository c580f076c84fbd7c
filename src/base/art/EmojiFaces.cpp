/*
 * Builds an emoji as a small tree of UI images: a root stretched over the parent, then children
 * for its features, chosen by a switch on the id. Make creates the root and hands it to Draw,
 * whose cases use the helpers for head, eyes and mouth; all of them place their pictures through
 * Part. Boxes are fractions of the parent with y growing upwards, so a drawing has no size of its
 * own. The order of calls is the layering: later parts lie over earlier ones, which is why a face
 * starts with Head.
 */
#include "base/art/EmojiFaces.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeSprites;
using engine::Vector2;

const Color kSkin = Color::FromRgba8(255, 206, 64);
const Color kRim = Color::FromRgba8(232, 150, 30);
const Color kInk = Color::FromRgba8(92, 52, 20);
const Color kMouth = Color::FromRgba8(150, 40, 40);
const Color kTear = Color::FromRgba8(90, 180, 250);
const Color kPink = Color::FromRgba8(250, 110, 140);
const Color kRed = Color::FromRgba8(230, 50, 60);
const Color kGold = Color::FromRgba8(255, 180, 0);

// One picture of the drawing, in the box (x0, y0)-(x1, y1) given as fractions of the parent.
GameObject& Part(GameObject& parent, const char* name, std::shared_ptr<engine::Sprite> sprite, Color color,
                 float x0, float y0, float x1, float y1) {
    GameObject& part = GameObject::Create(name, &parent);
    auto& rect = part.AddComponent<engine::RectTransform>();
    // The anchors carry the whole box and both offsets are zero, so the part has no fixed margin
    // and follows its parent when that is resized.
    rect.SetAnchors({x0, y0}, {x1, y1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    auto& image = part.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // The pictures are decoration only; as raycast targets they would take touches meant for the
    // control around them.
    image.raycastTarget = false;
    return part;
}

std::shared_ptr<engine::Sprite> Disc() {
    // Built on first use and then shared by every disc; the colour and the box belong to the
    // Image, so one sprite serves rims, eyes, tears and coins alike.
    static const auto sprite = ShapeSprites::Circle(96);
    return sprite;
}

// An arc of a ring: a smile opens downwards (start 180), a frown upwards (start 0).
std::shared_ptr<engine::Sprite> Arc(float startDegrees, float sweepDegrees, float thickness = 0.22f) {
    // The thickness is a share of the radius: 0.22 leaves an inner radius of 37.44 out of 48, and
    // 0.35 leaves 31.2.
    return ShapeSprites::RingSector(48, 48 * (1 - thickness), startDegrees, sweepDegrees);
}

std::shared_ptr<engine::Sprite> Star() {
    std::vector<Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at 90 degrees so that one point stands straight
        // up, at (0.5, 1).
        const float angle = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        // Even corners are the five points and odd ones the notches between them; a larger second
        // radius makes a fatter star.
        const float radius = i % 2 == 0 ? 0.5f : 0.22f;
        corners.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
    }
    return ShapeSprites::Polygon(64, 64, corners);
}

std::shared_ptr<engine::Sprite> Heart() {
    std::vector<Vector2> corners;
    for (int i = 0; i < 48; ++i) {
        const float t = static_cast<float>(i) / 48 * 2 * 3.14159265f;
        // The heart curve spans 16 to each side, so dividing by 34 keeps x within about 0.03 to
        // 0.97. At t = 0 y is 5, the notch at about 0.70; at half a turn it is -17, the tip at
        // 0.05. The 0.55 below shifts the curve up because it reaches further down than up.
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        corners.push_back({0.5f + x / 34, 0.55f + y / 34});
    }
    return ShapeSprites::Polygon(64, 64, corners);
}

void Head(GameObject& face, Color skin = kSkin) {
    // The rim is a full disc under a slightly smaller one, so only a border of 4% of the box stays
    // visible. Drawn the other way round it would hide the skin.
    Part(face, "Rim", Disc(), kRim, 0, 0, 1, 1);
    Part(face, "Skin", Disc(), skin, 0.04f, 0.04f, 0.96f, 0.96f);
}

void DotEyes(GameObject& face) {
    Part(face, "EyeLeft", Disc(), kInk, 0.28f, 0.55f, 0.4f, 0.72f);
    Part(face, "EyeRight", Disc(), kInk, 0.6f, 0.55f, 0.72f, 0.72f);
}

// Closed, happy eyes: two small arcs opening downwards.
void HappyEyes(GameObject& face) {
    // The band is thicker than a mouth's because these boxes are only 0.2 wide, and the default
    // share would leave a very fine line.
    Part(face, "EyeLeft", Arc(0, 180, 0.35f), kInk, 0.24f, 0.5f, 0.44f, 0.7f);
    Part(face, "EyeRight", Arc(0, 180, 0.35f), kInk, 0.56f, 0.5f, 0.76f, 0.7f);
}

void Smile(GameObject& face) {
    // Runs from 200 to 340 degrees, centred on 270, the bottom of the ring, so the corners of the
    // mouth point up.
    Part(face, "Mouth", Arc(200, 140), kInk, 0.25f, 0.18f, 0.75f, 0.62f);
}

void Frown(GameObject& face) {
    // The same sweep as the smile but centred on 90 degrees, the top of the ring, so the corners
    // point down.
    Part(face, "Mouth", Arc(20, 140), kInk, 0.3f, 0.14f, 0.7f, 0.5f);
}

void OpenMouth(GameObject& face) {
    // An inner radius of 0 fills the sector, giving a solid lower half disc with its flat side up.
    Part(face, "Mouth", ShapeSprites::RingSector(48, 0, 180, 180), kMouth, 0.24f, 0.14f, 0.76f, 0.66f);
}

void Draw(GameObject& face, int id) {
    switch (id) {
        case 1:  // laughing to tears
            Head(face);
            HappyEyes(face);
            OpenMouth(face);
            Part(face, "TearLeft", Disc(), kTear, 0.08f, 0.42f, 0.24f, 0.6f);
            Part(face, "TearRight", Disc(), kTear, 0.76f, 0.42f, 0.92f, 0.6f);
            break;
        case 2:  // cool, with dark glasses
            Head(face);
            Part(face, "GlassLeft", ShapeSprites::RoundedRect(64, 40, 14), kInk, 0.16f, 0.5f, 0.47f, 0.7f);
            Part(face, "GlassRight", ShapeSprites::RoundedRect(64, 40, 14), kInk, 0.53f, 0.5f, 0.84f, 0.7f);
            // Reaches from 0.42 to 0.58 and so overlaps both glasses, closing the gap between 0.47
            // and 0.53.
            Part(face, "Bridge", ShapeSprites::RoundedRect(32, 8, 3), kInk, 0.42f, 0.62f, 0.58f, 0.66f);
            Part(face, "Shine", Disc(), Color::FromRgba8(255, 255, 255, 150), 0.22f, 0.6f, 0.3f, 0.67f);
            Smile(face);
            break;
        case 3:  // angry: red, with frowning brows
            Head(face, Color::FromRgba8(245, 110, 70));
            // The outline falls from the outer end to the inner one, and the right brow mirrors
            // it, so both slope down towards the nose.
            Part(face, "BrowLeft", ShapeSprites::Polygon(64, 32, {{0, 1}, {1, 0.2f}, {1, 0}, {0, 0.7f}}), kInk, 0.22f, 0.68f, 0.46f, 0.8f);
            Part(face, "BrowRight", ShapeSprites::Polygon(64, 32, {{0, 0.2f}, {1, 1}, {1, 0.7f}, {0, 0}}), kInk, 0.54f, 0.68f, 0.78f, 0.8f);
            DotEyes(face);
            Frown(face);
            break;
        case 4:  // teasing: a wink and the tongue out
            Head(face);
            // Only this eye is an arc; the other repeats the right eye of DotEyes. Calling either
            // eye helper here would draw a pair.
            Part(face, "EyeLeft", Arc(0, 180, 0.35f), kInk, 0.24f, 0.52f, 0.44f, 0.72f);
            Part(face, "EyeRight", Disc(), kInk, 0.6f, 0.55f, 0.72f, 0.72f);
            Smile(face);
            // Comes after the smile so that it covers part of the mouth line and seems to hang
            // from it.
            Part(face, "Tongue", ShapeSprites::RoundedRect(40, 48, 18), kPink, 0.52f, 0.1f, 0.68f, 0.32f);
            break;
        case 5:  // crying
            Head(face);
            DotEyes(face);
            Frown(face);
            // The top at 0.56 just overlaps the lower edge of the eyes at 0.55, so each stream
            // joins its eye without a gap.
            Part(face, "TearLeft", ShapeSprites::RoundedRect(20, 60, 9), kTear, 0.29f, 0.2f, 0.37f, 0.56f);
            Part(face, "TearRight", ShapeSprites::RoundedRect(20, 60, 9), kTear, 0.63f, 0.2f, 0.71f, 0.56f);
            break;
        case 7: {  // like: a smile and a thumb up on a blue badge
            Head(face);
            DotEyes(face);
            Smile(face);
            // The badge sits in the lower right corner over the edge of the face, and the thumb
            // must follow it to be seen on top.
            Part(face, "Badge", Disc(), Color::FromRgba8(60, 120, 230), 0.56f, 0.0f, 1.0f, 0.44f);
            Part(face, "Thumb", ShapeSprites::Polygon(48, 48, {{0.15f, 0.1f}, {0.85f, 0.1f}, {0.85f, 0.55f}, {0.6f, 0.55f}, {0.62f, 0.9f}, {0.48f, 0.92f}, {0.38f, 0.55f}, {0.15f, 0.55f}}),
                 Color::white(), 0.64f, 0.06f, 0.92f, 0.36f);
            break;
        }
        case 8:  // blowing a kiss
            Head(face);
            HappyEyes(face);
            Part(face, "Lips", Disc(), kRed, 0.42f, 0.2f, 0.58f, 0.36f);
            Part(face, "Heart", Heart(), kRed, 0.66f, 0.6f, 1.0f, 0.94f);
            break;
        case 11:  // victory: star eyes and a wide smile
            Head(face);
            Part(face, "StarLeft", Star(), kRed, 0.2f, 0.5f, 0.46f, 0.76f);
            Part(face, "StarRight", Star(), kRed, 0.54f, 0.5f, 0.8f, 0.76f);
            OpenMouth(face);
            break;
        case 12:  // rich: coins for eyes
            Head(face);
            // std::pair deduces const char* for both names although their lengths differ, which
            // lets the two entries share one list type.
            for (const auto& [name, x] : {std::pair{"CoinLeft", 0.22f}, std::pair{"CoinRight", 0.56f}}) {
                GameObject& coin = Part(face, name, Disc(), Color::FromRgba8(60, 170, 80), x, 0.48f, x + 0.22f, 0.72f);
                // A child of the coin, so its fractions are of the coin's box: on the left coin
                // 0.3 to 0.7 means about 0.286 to 0.374 of the face.
                Part(coin, "Inner", Disc(), Color::FromRgba8(140, 220, 120), 0.3f, 0.3f, 0.7f, 0.7f);
            }
            Smile(face);
            break;
        case 13:  // the boss: a crown and a smirk
            Head(face);
            Part(face, "Crown", ShapeSprites::Polygon(80, 56, {{0, 0}, {1, 0}, {1, 1}, {0.75f, 0.45f}, {0.5f, 1}, {0.25f, 0.45f}, {0, 1}}),
                 kGold, 0.22f, 0.76f, 0.78f, 1.0f);
            DotEyes(face);
            // A shorter arc than Smile, 220 to 320 degrees, in a box centred at 0.55 rather than
            // 0.5; the shift to the right makes the smirk.
            Part(face, "Mouth", Arc(220, 100), kInk, 0.32f, 0.16f, 0.78f, 0.56f);
            break;
        case 14:  // the champagne bottle with its foam
            // No Head here: the object itself is the emoji. The eight corners run around the body,
            // shoulders and neck.
            Part(face, "Bottle", ShapeSprites::Polygon(48, 96, {{0.1f, 0}, {0.9f, 0}, {0.9f, 0.55f}, {0.62f, 0.75f}, {0.62f, 0.92f}, {0.38f, 0.92f}, {0.38f, 0.75f}, {0.1f, 0.55f}}),
                 Color::FromRgba8(40, 130, 70), 0.3f, 0.0f, 0.7f, 0.8f);
            Part(face, "Label", ShapeSprites::RoundedRect(40, 24, 6), kGold, 0.36f, 0.18f, 0.64f, 0.36f);
            Part(face, "Foam1", Disc(), Color::FromRgba8(255, 245, 200), 0.42f, 0.78f, 0.58f, 0.94f);
            Part(face, "Foam2", Disc(), Color::FromRgba8(255, 245, 200), 0.56f, 0.86f, 0.68f, 0.98f);
            Part(face, "Foam3", Disc(), Color::FromRgba8(255, 245, 200), 0.32f, 0.86f, 0.44f, 0.98f);
            break;
        case 15:  // two glasses meeting
            // Each x is a left edge and the glass is 0.4 wide, so the pair covers 0.08 to 0.48 and
            // 0.52 to 0.92.
            for (const auto& [name, x] : {std::pair{"GlassLeft", 0.08f}, std::pair{"GlassRight", 0.52f}}) {
                GameObject& glass = Part(face, name, ShapeSprites::Polygon(48, 80, {{0.1f, 1}, {0.9f, 1}, {0.75f, 0.35f}, {0.55f, 0.3f}, {0.55f, 0.08f}, {0.8f, 0}, {0.2f, 0}, {0.45f, 0.08f}, {0.45f, 0.3f}, {0.25f, 0.35f}}),
                                         Color::FromRgba8(210, 230, 245), x, 0.1f, x + 0.4f, 0.82f);
                // Opposite turns tip the two rims towards each other. The drink is a child of the
                // glass and so tilts with it.
                glass.transform().localEulerAngles = engine::Vector3{0, 0, x < 0.5f ? -12.0f : 12.0f};
                Part(glass, "Drink", ShapeSprites::Polygon(48, 40, {{0.05f, 1}, {0.95f, 1}, {0.7f, 0}, {0.3f, 0}}), Color::FromRgba8(250, 190, 40), 0.12f, 0.44f, 0.88f, 0.92f);
            }
            Part(face, "Spark", Star(), kGold, 0.38f, 0.78f, 0.62f, 1.0f);
            break;
        // Ids such as 6, 9 and 10 have no case and end here, so an unknown id still gives a
        // visible face.
        default:
            Head(face);
            DotEyes(face);
            Smile(face);
            break;
    }
}

}  // namespace

GameObject& EmojiFaces::Make(GameObject& parent, int id, const std::string& name) {
    GameObject& face = GameObject::Create(name, &parent);
    auto& rect = face.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    Draw(face, id);
    return face;
}

}  // namespace game
