/*
 * Builds the hazard objects in code and registers a builder for each under a "Prefabs/" name. A
 * builder receives a root object, sizes it, and hangs flat triangle shapes, colliders, particle
 * systems and animators on it or its children. The enemy looks share one path: EnemyBase puts the
 * trail and collider on the root and hands back a body child, which the look then fills with
 * outlines and eyes. Outlines are plain point lists in the object's own coordinates, and Fill
 * turns them into triangles.
 */
#include "board/scene/HazardPrefabs.h"

#include <cmath>
#include <vector>

#include "board/scene/PrefabShapes.h"
#include "board/scene/ShapeGraphic.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/fx/CircleCollider2D.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

using prefab_shapes::Child;
using prefab_shapes::RegularPolygon;
using prefab_shapes::Shape;

constexpr float kPi = 3.14159265358979f;

// A star of `points` tips, alternating the outer and the inner radius.
std::vector<Vector2> Star(int points, float outer, float inner, float turnDegrees = 90) {
    std::vector<Vector2> outline;
    for (int i = 0; i < 2 * points; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // The 2 * points corners are spread evenly over the full circle, 180 / points degrees
        // apart. Star(4, 8, 2.6, 45) puts tips of radius 8 at 45, 135, 225 and 315 degrees and
        // notches of radius 2.6 at 90, 180, 270 and 0. With the default turn of 90 the first tip
        // points straight up.
        const float a =
            (turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.0f;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return outline;
}

// Shapes may be concave: a fan from the centre covers any star-shaped outline.
void Fill(GameObject& object, const std::vector<Vector2>& outline, Color color, Vector2 centre = {0, 0}) {
    ShapeGraphic& shape = Shape(object, color);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        shape.triangles.push_back(centre);
        shape.triangles.push_back(outline[i]);
        // The modulo joins the last point back to the first, so n outline points give n triangles.
        // An empty outline skips the loop and adds none.
        shape.triangles.push_back(outline[(i + 1) % outline.size()]);
    }
    shape.SetVerticesDirty();
}

// The position is baked into the outlines, not set on a transform, so the white and its pupil
// share the parent's coordinates. Each Fill gets the same point as its fan centre, since the
// default centre would draw triangles reaching back to the origin.
void Eye(GameObject& parent, const char* name, Vector2 at, float size, Vector2 look) {
    GameObject& white = Child(parent, name);
    Fill(white, RegularPolygon(16, size, 0, at), Color::white(), at);
    // The pupil has half the white's radius and shifts by 0.35 of it per unit of look, so a look
    // of length 1 or less keeps it inside the white (0.35 + 0.5 = 0.85). For the urchin's left
    // eye, x is -4.5 + 0.4 * 3.6 * 0.35, about -4.0.
    const Vector2 pupil{at.x + look.x * size * 0.35f, at.y + look.y * size * 0.35f};
    Fill(Child(white, "pupil"), RegularPolygon(12, size * 0.5f, 0, pupil), Color::FromRgba8(25, 20, 35),
         pupil);
}

// At 14 particles a second, each living 0.45 seconds, about six are alive at once. The end colour
// keeps the same red, green and blue with zero alpha, so the trail fades without changing hue.
void Trail(GameObject& root, Color color) {
    GameObject& trail = Child(root, "monster_trail", {20, 20});
    auto& particles = trail.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 14;
    particles.startLifetime = 0.45f;
    particles.startSpeed = 6;
    particles.startSize = 7;
    particles.endSizeFactor = 0.2f;
    particles.spread = 180;
    particles.startColor = Color(color.r, color.g, color.b, 0.55f);
    particles.endColor = Color(color.r, color.g, color.b, 0);
}

// Every look: a trigger the size of its body, named "Enemy" by the board, and a fading trail.
GameObject& EnemyBase(GameObject& root, Color trail) {
    engine::EnsureRectTransform(root).SetSizeDelta({30, 30});
    Trail(root, trail);
    // The radius is close to the urchin's core of 10.5, not its spikes, which reach 15, so the
    // tips stick out past the collider.
    root.AddComponent<engine::CircleCollider2D>().radius = 10;
    return Child(root, "body", {30, 30});
}

// A spiky red urchin with two eyes.
void BuildEnemy1(GameObject& root) {
    const Color red = Color::FromRgba8(228, 62, 62);
    GameObject& body = EnemyBase(root, red);
    Fill(Child(body, "spikes"), Star(10, 15, 10), Color::FromRgba8(150, 30, 40));
    Fill(Child(body, "core"), RegularPolygon(20, 10.5f), red);
    Eye(body, "eyeL", {-4.5f, 2}, 3.6f, {0.4f, -0.3f});
    Eye(body, "eyeR", {4.5f, 2}, 3.6f, {0.4f, -0.3f});
}

// A purple ghost with a wavy hem.
void BuildEnemy2(GameObject& root) {
    const Color purple = Color::FromRgba8(150, 80, 220);
    GameObject& body = EnemyBase(root, purple);
    std::vector<Vector2> outline;
    // The dome runs from (12, 2) over the top at (0, 14) to (-12, 2). The hem below must then go
    // from left to right to carry on round the same outline; the other direction would make it
    // cross itself.
    for (int i = 0; i <= 12; ++i) {
        const float a = kPi * static_cast<float>(i) / 12.0f;
        outline.push_back({12 * std::cos(a), 2 + 12 * std::sin(a)});
    }
    for (int i = 0; i <= 8; ++i) {
        const float x = -12 + 3 * static_cast<float>(i);
        // Even steps hang down to -12 and odd ones rise to -8, which gives five tips and four
        // notches over a width of 24.
        outline.push_back({x, i % 2 == 0 ? -12.0f : -8.0f});
    }
    Fill(Child(body, "sheet"), outline, purple, {0, 0});
    Eye(body, "eyeL", {-4.5f, 3}, 3.4f, {-0.3f, 0.2f});
    Eye(body, "eyeR", {4.5f, 3}, 3.4f, {-0.3f, 0.2f});
}

// A green one-eyed horned blob.
void BuildEnemy3(GameObject& root) {
    const Color green = Color::FromRgba8(70, 190, 90);
    GameObject& body = EnemyBase(root, green);
    // Each horn needs a centre inside its own triangle, because the origin lies outside it.
    Fill(Child(body, "hornL"), {{-10, 6}, {-4, 9}, {-11, 15}}, Color::FromRgba8(240, 220, 150), {-8, 10});
    Fill(Child(body, "hornR"), {{10, 6}, {11, 15}, {4, 9}}, Color::FromRgba8(240, 220, 150), {8, 10});
    Fill(Child(body, "blob"), RegularPolygon(6, 12.5f, 90), green);
    Eye(body, "eye", {0, 1.5f}, 5.2f, {0, -0.4f});
    Fill(Child(body, "mouth"), {{-5, -6}, {5, -6}, {0, -8.5f}}, Color::FromRgba8(25, 60, 30), {0, -7});
}

// The area dot; "glow" swells it once.
void BuildEnemyPath(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({12, 12});
    GameObject& dot = Child(root, "dot", {12, 12});
    Fill(dot, RegularPolygon(16, 3.2f), Color(1, 1, 1, 0.45f));
    // The animator keeps these callbacks after the builder returns, so they hold a handle and test
    // it before touching the dot.
    engine::Handle<GameObject> held(&dot);
    auto& animator = dot.AddComponent<engine::Animator>();
    animator.AddState("Idle", 0, [held](float) {
        if (held) held->transform().localScale = engine::Vector3{1, 1, 1};
    });
    animator.AddState(
        "Glow", 0.45f,
        [held](float t) {
            // The half sine starts and ends at scale 1 and peaks at 1.9 when t is 0.5, so the dot
            // returns to Idle without a jump.
            const float s = 1 + 0.9f * std::sin(t * kPi);
            if (held) held->transform().localScale = engine::Vector3{s, s, 1};
        },
        "Idle");
    animator.AddTransition("glow", "Glow");
}

// A mortar standing on its wall and pointing into the cell (the cell's own y axis); "fire" kicks the
// barrel back, and "cannon_fire" flashes at its mouth.
void BuildCannon(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({24, 24});
    GameObject& cannon = Child(root, "cannon", {24, 24});
    std::vector<Vector2> base;
    for (int i = 0; i <= 12; ++i) {
        const float a = kPi * static_cast<float>(i) / 12.0f;
        base.push_back({10 * std::cos(a), -1 + 10 * std::sin(a)});
    }
    GameObject& barrel = Child(cannon, "barrel");
    Fill(barrel, {{-4.2f, 2}, {4.2f, 2}, {5.2f, 19}, {-5.2f, 19}}, Color::FromRgba8(96, 112, 142), {0, 10});
    // The band is a child of the barrel, so it recoils with it.
    Fill(Child(barrel, "band"), {{-5.8f, 16}, {5.8f, 16}, {5.8f, 19.5f}, {-5.8f, 19.5f}},
         Color::FromRgba8(220, 64, 52), {0, 17.7f});
    Fill(Child(cannon, "base"), base, Color::FromRgba8(150, 100, 62), {0, 0});
    Fill(Child(cannon, "rivet"), RegularPolygon(10, 2.2f, 0, {0, 3}), Color::FromRgba8(240, 210, 140),
         {0, 3});
    // The muzzle hangs on the cannon, not the barrel, so the recoil does not move the flash. The
    // "fire" trigger below moves only the barrel and does not start these particles.
    GameObject& muzzle = Child(cannon, "cannon_fire", {10, 10});
    muzzle.transform().localPosition = engine::Vector3{0, 20, 0};
    auto& flash = muzzle.AddComponent<engine::ParticleSystem>();
    flash.loop = false;
    flash.duration = 0.3f;
    // With no steady emission and no loop, the burst count alone decides how many particles
    // appear.
    flash.emissionRate = 0;
    flash.burstCount = 10;
    flash.startLifetime = 0.25f;
    flash.startSpeed = 25;
    flash.startSize = 5;
    flash.endSizeFactor = 0.1f;
    flash.spread = 180;  // a puff all round: the cannon turns with its wall, the particles do not
    flash.startColor = Color::FromRgba8(255, 200, 80);
    flash.endColor = Color(1, 0.4f, 0.1f, 0);
    engine::Handle<GameObject> held(&barrel);
    auto& animator = cannon.AddComponent<engine::Animator>();
    animator.AddState("Idle", 0, [held](float) {
        if (held) held->transform().localPosition = engine::Vector3{0, 0, 0};
    });
    animator.AddState(
        "Fire", 0.3f,
        [held](float t) {
            // The barrel slides back at most 3.5 units, at t = 0.5. Its foot then moves from y = 2
            // to -1.5, while its mouth goes from 19 to 15.5.
            if (held) held->transform().localPosition = engine::Vector3{0, -3.5f * std::sin(t * kPi), 0};
        },
        "Idle");
    animator.AddTransition("fire", "Fire");
}

// The shot: a four-bladed star with its own canvas for its drawing order. The template stays hidden;
// each cannon's copy shows while it flies.
void BuildShuriken(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({12, 12});
    auto& canvas = root.AddComponent<engine::Canvas>();
    // The sorting order below is meant to apply on its own, apart from the parent canvas, which
    // needs this override.
    canvas.overrideSorting = true;
    canvas.sortingOrder = 2;
    Fill(Child(root, "blades"), Star(4, 8, 2.6f, 45), Color::FromRgba8(60, 62, 74));
    Fill(Child(root, "hub"), RegularPolygon(10, 1.6f), Color::FromRgba8(200, 205, 215));
    root.AddComponent<engine::CircleCollider2D>().radius = 6;
    root.SetActive(false);
}

// Shared by the wall blast and the token's death, which differ in colours, count, speed and size.
// Speed times the 0.5 second lifetime sets the reach: about 60 units at speed 120 and 110 at 220.
void Burst(GameObject& root, Color from, Color to, int count, float speed, float size) {
    engine::EnsureRectTransform(root).SetSizeDelta({48, 48});
    auto& burst = root.AddComponent<engine::ParticleSystem>();
    burst.loop = false;
    burst.duration = 0.6f;
    burst.emissionRate = 0;
    burst.burstCount = count;
    burst.startLifetime = 0.5f;
    burst.startSpeed = speed;
    burst.shapeRadius = 4;
    burst.startSize = size;
    burst.endSizeFactor = 0.2f;
    burst.spread = 180;
    burst.startColor = from;
    burst.endColor = to;
    burst.color = from;
}

}  // namespace

// The names are the lookup keys, so a template must be registered here before it can be asked for
// by name. "Prefabs/TrapArrow" yields the wall cannon. The two bursts go through lambdas because
// Burst takes more than the root.
void RegisterHazardPrefabs() {
    using engine::Templates;
    Templates::Register("Prefabs/Enemy1", BuildEnemy1);
    Templates::Register("Prefabs/Enemy2", BuildEnemy2);
    Templates::Register("Prefabs/Enemy3", BuildEnemy3);
    Templates::Register("Prefabs/EnemyPath", BuildEnemyPath);
    Templates::Register("Prefabs/TrapArrow", BuildCannon);
    Templates::Register("Prefabs/Shuriken", BuildShuriken);
    Templates::Register("Prefabs/cannon_wall_blast", [](GameObject& r) {
        Burst(r, Color::FromRgba8(255, 170, 60), Color(0.6f, 0.6f, 0.6f, 0), 18, 120, 8);
    });
    Templates::Register("Prefabs/player_die", [](GameObject& r) {
        // Drawn over the token, whose fill would hide it otherwise.
        Burst(r, Color::FromRgba8(235, 60, 60), Color(1, 0.85f, 0.3f, 0), 60, 220, 16);
        // This must follow Burst, which adds the particle system; the pointer is used without a
        // null test.
        r.GetComponent<engine::ParticleSystem>()->sortingOrder = 3;
    });
}

}  // namespace game
