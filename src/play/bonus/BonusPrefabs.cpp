/*
 * Builds the treasure chest out of flat coloured polygons and registers the builder as a template.
 * Registration must come before the bonus round's BonusChestBoxOpen, which instantiates the chest
 * by the same name.
 */
#include "play/bonus/BonusPrefabs.h"

#include "base/ScreenNames.h"
#include "board/scene/PrefabShapes.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using prefab_shapes::Child;
using prefab_shapes::RegularPolygon;
using prefab_shapes::Shape;

// The corners lie half a width and half a height either side of the object's own origin, so the
// box is centred on it.
void Box(GameObject& object, float w, float h, Color color) {
    Shape(object, color)
        .SetConvexPolygon({{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}});
}

// The offsets stack the parts within the root's height of 140: the body, 90 high at -25, spans -70
// to 20, and the lid, 50 high at 45, spans 20 to 70 before its tilt of 12 degrees.
void BuildChest(GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({160, 140});
    GameObject& body = Child(root, "body", {160, 90});
    engine::EnsureRectTransform(body).SetAnchoredPosition({0, -25});
    Box(body, 160, 90, Color::FromRgba8(150, 90, 40));
    GameObject& band = Child(body, "band", {160, 14});
    Box(band, 160, 14, Color::FromRgba8(230, 180, 60));
    GameObject& lid = Child(root, "lid", {170, 50});
    engine::EnsureRectTransform(lid).SetAnchoredPosition({0, 45});
    lid.transform().localEulerAngles = engine::Vector3{0, 0, 12};
    Box(lid, 170, 50, Color::FromRgba8(120, 70, 30));
    GameObject& coin = Child(root, "coinimg", {40, 40});
    engine::EnsureRectTransform(coin).SetAnchoredPosition({0, 10});
    Shape(coin, Color::FromRgba8(255, 210, 60)).SetConvexPolygon(RegularPolygon(20, 20));
}

}  // namespace

void RegisterBonusPrefabs() {
    if (engine::Templates::Exists(screen_names::kPrefabsTreasureBox)) return;
    engine::Templates::Register(screen_names::kPrefabsTreasureBox, BuildChest);
}

}  // namespace game
