#include "play/hint/HintPrefabs.h"

#include "board/scene/PrefabShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/hint/HintShopStandIn.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using prefab_shapes::Child;
using prefab_shapes::RegularPolygon;
using prefab_shapes::Shape;

// Points left at no turn; the board turns it by the way to go.
void BuildArrow(GameObject& root, Color color) {
    engine::EnsureRectTransform(root).SetSizeDelta({200, 200});
    // A fan from the tip draws the notched outline right: both halves are triangles from the tip.
    Shape(root, color).SetConvexPolygon({{-90, 0}, {60, 80}, {30, 0}, {60, -80}});
    GameObject& point = Child(root, "point", {80, 80});
    Shape(point, Color::white()).SetConvexPolygon(RegularPolygon(20, 40));
    point.SetActive(false);
    GameObject& particles = Child(root, "Particle System", {120, 120});
    particles.AddComponent<engine::ParticleSystem>().color = color;
    particles.SetActive(false);
}

void BuildToast(GameObject& root) {
    engine::EnsureRectTransform(root);
    GameObject& badge = Child(root, "badge", {320, 120});
    auto& rect = engine::EnsureRectTransform(badge);
    rect.SetAnchoredPosition({0, -300});
    Shape(badge, Color(0, 0, 0, 0.6f)).SetConvexPolygon({{-160, -60}, {160, -60}, {160, 60}, {-160, 60}});
    GameObject& arrow = Child(badge, "arrow", {200, 200});
    BuildArrow(arrow, Color::FromRgba8(254, 247, 94));
    arrow.transform().localScale = engine::Vector3{0.5f, 0.5f, 1};
    arrow.transform().localEulerAngles = engine::Vector3{0, 0, 180};
}

}  // namespace

void RegisterHintPrefabs() {
    using engine::Templates;
    if (Templates::Exists("Prefabs/arrowForHint")) return;
    Templates::Register("Prefabs/arrowForHint", [](GameObject& r) { BuildArrow(r, Color::white()); });
    Templates::Register("Prefabs/arrowForHintBlue",
                        [](GameObject& r) { BuildArrow(r, Color::FromRgba8(70, 140, 250)); });
    Templates::Register("Prefabs/arrowForHintGreen",
                        [](GameObject& r) { BuildArrow(r, Color::FromRgba8(60, 200, 110)); });
    Templates::Register("Prefabs/arrowForHintYellow",
                        [](GameObject& r) { BuildArrow(r, Color::FromRgba8(254, 247, 94)); });
    Templates::Register("HintUseToast", BuildToast);
    if (!Templates::Exists("PowerShopPopup")) Templates::Register("PowerShopPopup", HintShopStandIn::Build);
}

}  // namespace game
