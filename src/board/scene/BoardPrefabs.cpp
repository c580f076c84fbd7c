/*
 * Builds the board's prefabs in code, from polygons, bars, images and particle systems, and
 * registers them by name with Templates. RegisterBoardPrefabs is the entry point: it hands over a
 * builder for each name, and small lambdas fix the colour or shape where names share a builder. A
 * builder gets a root object, sizes it and adds components and named children, leaving variants
 * and one-off effects inactive. Child names are plain strings, so code that finds a child by name
 * depends on the spelling here.
 */
#include "board/scene/BoardPrefabs.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/ScreenNames.h"
#include "board/effects/EndCellEffects.h"
#include "board/effects/IndicatorScript.h"
#include "board/effects/TeleporterScript.h"
#include "board/scene/HazardPrefabs.h"
#include "board/scene/PrefabShapes.h"
#include "board/scene/ShapeGraphic.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/CircleCollider2D.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

using prefab_shapes::Child;
using prefab_shapes::RegularPolygon;
using prefab_shapes::Shape;

void Disc(GameObject& object, float radius, Color color) {
    Shape(object, color).SetConvexPolygon(RegularPolygon(24, radius));
}

// A ring of bars, for glows and portals.
void Ring(GameObject& object, int corners, float radius, float thickness, Color color, float turn = 0) {
    ShapeGraphic& shape = Shape(object, color);
    const std::vector<Vector2> outline = RegularPolygon(corners, radius, turn);
    // The remainder joins the last corner back to the first, so 4 corners give 4 bars and a closed
    // ring. Each bar is made in a throwaway graphic and its triangles are copied over, which keeps
    // the ring a single graphic of one colour.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        ShapeGraphic bar;
        bar.SetBar(outline[i], outline[(i + 1) % outline.size()], thickness);
        shape.triangles.insert(shape.triangles.end(), bar.triangles.begin(), bar.triangles.end());
    }
}

// Drawn above the board's cells and markers, as effects over the board are.
void AboveBoard(GameObject& effect) {
    // BuildConfetti sets the same order, 3, directly on its particle systems; change both together
    // to keep the effects on one level.
    auto& canvas = effect.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 3;
}

// Rings closing on the end cell while it takes the token in; shown only then.
void BuildRingSuck(GameObject& parent, const char* name, float radius, Color color) {
    // The three rings start at the same size, one on top of another, under the parent that carries
    // RingSuckEffect. The effect has to be activated before it shows.
    GameObject& effect = Child(parent, name, {2 * radius, 2 * radius});
    AboveBoard(effect);
    for (const char* ring : {"ring1", "ring2", "ring3"}) {
        Ring(Child(effect, ring, {2 * radius, 2 * radius}), 40, radius, 2.5f, color);
    }
    effect.AddComponent<RingSuckEffect>();
    effect.SetActive(false);
}

// Paper bits of a few colours thrown up from the end cell and falling back; shown only then.
void BuildConfetti(GameObject& parent, const char* name, std::initializer_list<Color> colors) {
    // Each colour gets its own particle system, named bits0, bits1 and so on. With five colours
    // the start speeds are 280, 335, 390, 445 and 500, and 18 bits each make 90 in the burst.
    GameObject& effect = Child(parent, name, {48, 48});
    int n = 0;
    for (const Color& color : colors) {
        auto& bits = Child(effect, ("bits" + std::to_string(n)).c_str(), {48, 48})
                         .AddComponent<engine::ParticleSystem>();
        bits.loop = false;
        bits.duration = 1.5f;
        bits.emissionRate = 0;
        bits.burstCount = 18;
        bits.startLifetime = 1.5f;
        // Each colour flies at its own speed, so the bits scatter instead of keeping to one arc.
        bits.startSpeed = 280 + 55 * static_cast<float>(n);
        bits.startSize = 10;
        bits.endSizeFactor = 0.6f;
        bits.spread = 42;
        bits.shapeRadius = 6;
        bits.gravity = {0, -520};
        bits.startColor = color;
        // The same colour at alpha 0, so a bit fades out without changing hue.
        bits.endColor = Color(color.r, color.g, color.b, 0);
        bits.color = color;
        bits.sortingOrder = 3;
        ++n;
    }
    effect.AddComponent<ConfettiBurst>();
    effect.SetActive(false);
}

// The end cell's glow: an outline and a filled root, in the shape of the cell, with the effects of the
// level's end kept hidden beside them.
void BuildFillEnd(GameObject& root, int corners, float radius, float turn) {
    // The root spans twice the radius, 66 for the square's 33. Fill and outline are drawn at 0.9
    // of the radius, 29.7, so the outline's thickness stays within the root.
    engine::EnsureRectTransform(root).SetSizeDelta({2 * radius, 2 * radius});
    Shape(Child(root, "root"), Color(1, 1, 1, 0.18f))
        .SetConvexPolygon(RegularPolygon(corners, radius * 0.9f, turn));
    Ring(Child(root, "outline"), corners, radius * 0.9f, 2.0f, Color(1, 1, 1, 0.6f), turn);
    // The glow picture the board gives its shape's sprite, and the effects it colours by theme.
    auto& glow = Child(root, "Image", {2 * radius, 2 * radius}).AddComponent<engine::Image>();
    glow.color = Color::white();
    glow.raycastTarget = false;
    // One parent for the three particle systems, so scaling it reaches them together.
    GameObject& scale = Child(root, "scale", {2 * radius, 2 * radius});
    for (const char* effect : {"dots", "ring (2)", "ring (3)"}) {
        auto& particles =
            Child(scale, effect, {2 * radius, 2 * radius}).AddComponent<engine::ParticleSystem>();
        particles.emissionRate = 3;
        particles.startSpeed = 6;
        particles.startSize = 4;
        particles.shapeRadius = radius * 0.6f;
    }
    BuildRingSuck(root, "ring_suck", radius, Color::FromRgba8(255, 236, 120));
    BuildRingSuck(root, "ring_suckBlue", radius, Color::FromRgba8(120, 190, 255));
    BuildConfetti(
        root, "confetti_end",
        {Color::FromRgba8(255, 90, 90), Color::FromRgba8(255, 214, 70), Color::FromRgba8(80, 210, 120),
         Color::FromRgba8(90, 160, 255), Color::FromRgba8(235, 120, 230)});
    BuildConfetti(root, "confetti_endBlue",
                  {Color::FromRgba8(90, 160, 255), Color::FromRgba8(150, 230, 255), Color::white(),
                   Color::FromRgba8(120, 110, 240), Color::FromRgba8(255, 214, 70)});
}

// The variants lie side by side on one root and start hidden; until one is activated the
// teleporter shows no swirl or rim.
void BuildTeleporterVariant(GameObject& root, const char* name, int corners, float turn) {
    GameObject& variant = Child(root, name, {40, 40});
    variant.SetActive(false);
    GameObject& scale = Child(variant, "scale", {40, 40});
    Shape(Child(scale, "swirl"), Color::FromRgba8(120, 90, 230))
        .SetConvexPolygon(RegularPolygon(corners, 14, turn));
    constexpr float kRimThickness = 2.5f;
    // The rim's line is pulled in by half its thickness, 1.25, so that its outer edge falls on
    // kTeleporterDiscRadius and not beyond it.
    Ring(Child(scale, "rim"), corners, kTeleporterDiscRadius - kRimThickness / 2, kRimThickness,
         Color::FromRgba8(200, 180, 255), turn);
}

void BuildTeleporter(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({40, 40});
    BuildTeleporterVariant(root, "teleport_square", 4, 45);
    BuildTeleporterVariant(root, "teleport_Hexa", 6, 30);
    // The two triangles differ by half a turn, 90 against -90, so one is the other upside down.
    BuildTeleporterVariant(root, "teleport_traingle", 3, 90);
    BuildTeleporterVariant(root, "teleport_traingleR", 3, -90);
    BuildTeleporterVariant(root, "teleport_circle", 24, 0);
    for (const char* portal : {"portal in", "portal out"}) {
        GameObject& effect = Child(root, portal, {20, 20});
        auto& particles = effect.AddComponent<engine::ParticleSystem>();
        particles.emissionRate = 4;
        particles.startSpeed = 20;
        particles.startSize = 4;
        particles.startColor = Color::FromRgba8(200, 180, 255);
    }
    // The template binds its own touch; the board's tutorial decides whether anything follows.
    GameObject& touch = Child(root, "touch", {36, 36});
    auto& area = touch.AddComponent<engine::Image>();
    // Fully transparent: the image gives the button an area to touch without being seen. Its
    // raycastTarget is left alone, while the decorative images here switch theirs off.
    area.color = Color(1, 1, 1, 0);
    auto& script = root.AddComponent<TeleporterScript>();
    // The listener keeps a handle, not a reference, and tests it on each touch, so a touch after
    // the script is gone does nothing.
    engine::Handle<TeleporterScript> handle(&script);
    touch.AddComponent<engine::Button>().onClick.AddListener([handle] {
        if (handle) handle->TeleporterTouched();
    });
}

// Has no script, button or particles, just an outline and a label whose text is left unset here.
void BuildTeleporterEditor(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({30, 30});
    Ring(root, 4, 13, 2, Color::FromRgba8(120, 90, 230), 45);
    GameObject& id = Child(root, "id", {30, 30});
    auto& text = id.AddComponent<engine::Text>();
    text.fontSize = 14;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = Color::FromRgba8(60, 40, 140);
}

void BuildIndicator(GameObject& root, Color color) {
    engine::EnsureRectTransform(root).SetSizeDelta({30, 30});
    GameObject& light = Child(root, "light_around", {40, 40});
    Disc(light, 19, Color(color.r, color.g, color.b, 0.25f));
    // Both trails keep the particle defaults and start inactive, so the marker leaves no trail
    // until one is activated.
    for (const char* trail : {"trail_particle", "trail_particleWhite"}) {
        GameObject& effect = Child(root, trail, {20, 20});
        effect.AddComponent<engine::ParticleSystem>();
        effect.SetActive(false);
    }
    GameObject& body = Child(root, "img", {30, 30});
    // The image carries the shop's marker sprite once one is chosen; until then the disc shows.
    auto& image = body.AddComponent<engine::Image>();
    image.color = Color(color.r, color.g, color.b, 0);
    image.raycastTarget = false;
    Disc(Child(body, "disc"), 13, color);
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    // Slightly inside the drawn disc of 13, so the disc's rim can overlap something before the
    // collider does.
    collider.radius = 12;
    root.AddComponent<IndicatorScript>();
}

// With the image transparent, the ring is what shows at first. Radius 11 and thickness 3 take it
// out to 12.5, inside the flag's half width of 13.
void BuildIndicatorEnd(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({30, 30});
    GameObject& flag = Child(root, "flag", {26, 26});
    auto& image = flag.AddComponent<engine::Image>();
    image.color = Color(1, 1, 1, 0);
    image.raycastTarget = false;
    Ring(Child(flag, "ring"), 24, 11, 3, Color::FromRgba8(254, 247, 94));
}

void BuildIceShine(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({20, 20});
    Shape(Child(root, "sparkle"), Color(1, 1, 1, 0.8f)).SetConvexPolygon(RegularPolygon(4, 7, 0));
}

// Sets just the colour and leaves the other particle settings at their defaults, so the spawn and
// direction effects built here differ in nothing else.
void BuildEffect(GameObject& root, Color color) {
    engine::EnsureRectTransform(root).SetSizeDelta({48, 48});
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.color = color;
}

void BuildBonusIntro(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({500, 120});
    GameObject& label = Child(root, "Text", {500, 120});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Bonus Round";
    text.fontSize = 56;
    text.alignment = engine::TextAnchor::MiddleCenter;
}

}  // namespace

void RegisterBoardPrefabs() {
    // One name stands for the whole set: once Prefabs/Indicator exists, a call returns before
    // registering anything, hazards included. Registering that name elsewhere first would
    // therefore skip the entire list.
    if (engine::Templates::Exists("Prefabs/Indicator")) return;
    using engine::Templates;
    // The radius is chosen per shape, from 33 for the square down to 16 for the circle, and the
    // root's size follows as twice that, 66 and 32.
    Templates::Register("Prefabs/fillendSquare", [](GameObject& r) { BuildFillEnd(r, 4, 33, 45); });
    Templates::Register("Prefabs/fillendHexa", [](GameObject& r) { BuildFillEnd(r, 6, 24, 90); });
    Templates::Register("Prefabs/fillendTriangle", [](GameObject& r) { BuildFillEnd(r, 3, 26, 90); });
    Templates::Register("Prefabs/fillendTriangleR", [](GameObject& r) { BuildFillEnd(r, 3, 26, -90); });
    Templates::Register("Prefabs/fillendCircle", [](GameObject& r) { BuildFillEnd(r, 24, 16, 0); });
    Templates::Register("Prefabs/teleporter", BuildTeleporter);
    Templates::Register("Prefabs/teleporterEditor", BuildTeleporterEditor);
    Templates::Register("Prefabs/Indicator",
                        [](GameObject& r) { BuildIndicator(r, Color::FromRgba8(40, 170, 90)); });
    Templates::Register("Prefabs/indicatorOpponent",
                        [](GameObject& r) { BuildIndicator(r, Color::FromRgba8(220, 50, 50)); });
    Templates::Register("Prefabs/IndicatorEnd", BuildIndicatorEnd);
    Templates::Register("Prefabs/ice_shines", BuildIceShine);
    Templates::Register("Prefabs/player_spawn", [](GameObject& r) { BuildEffect(r, Color::white()); });
    Templates::Register("Prefabs/player_spawnBlue",
                        [](GameObject& r) { BuildEffect(r, Color::FromRgba8(60, 120, 240)); });
    Templates::Register("Prefabs/player_spawnGreen",
                        [](GameObject& r) { BuildEffect(r, Color::FromRgba8(40, 170, 90)); });
    Templates::Register("Prefabs/player_spawnYellow",
                        [](GameObject& r) { BuildEffect(r, Color::FromRgba8(254, 247, 94)); });
    // The four names share one look here, white at alpha 0.7, whatever colour the name ends in.
    for (const char* name : {"Prefabs/direction_particle", "Prefabs/direction_particle_blue",
                             "Prefabs/direction_particle_green", "Prefabs/direction_particle_yellow"}) {
        Templates::Register(name, [](GameObject& r) { BuildEffect(r, Color(1, 1, 1, 0.7f)); });
    }
    Templates::Register(screen_names::kPrefabsBonusIntro, BuildBonusIntro);
    // Sits behind the same guard, so repeated calls do not reach the hazard prefabs again.
    RegisterHazardPrefabs();
}

}  // namespace game
