/*
 * Builds the hint's objects from code, as shapes, and registers the builders under their template
 * names. One arrow builder serves all the colours and also the small arrow inside the toast, so a
 * change to its outline or children shows in each of them. Registration happens as one block
 * behind a single check, with the power shop tested separately.
 */
#include "play/hint/HintPrefabs.h"

#include <vector>

#include "base/ScreenNames.h"
#include "board/helps/HelpTemplates.h"
#include "board/scene/PrefabShapes.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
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
    engine::EnsureRectTransform(root).SetSizeDelta({120, 120});
    // A fan from the tip draws the notched outline right: both halves are triangles from the tip.
    Shape(root, color).SetConvexPolygon({{-54, 0}, {36, 48}, {18, 0}, {36, -48}});
    GameObject& point = Child(root, "point", {36, 36});
    Shape(point, Color::white()).SetConvexPolygon(RegularPolygon(20, 18));
    // The dot and the particles start switched off, so a new arrow shows only its outline until
    // something activates them.
    point.SetActive(false);
    GameObject& particles = Child(root, "Particle System", {120, 120});
    particles.AddComponent<engine::ParticleSystem>().color = color;
    particles.SetActive(false);
}

// Everything visible hangs under the badge, so moving the badge moves rim, fill, arrow and label
// together.
void BuildToast(GameObject& root) {
    engine::EnsureRectTransform(root);
    GameObject& badge = Child(root, "badge", {300, 96});
    engine::EnsureRectTransform(badge).SetAnchoredPosition({0, -260});
    const std::vector<engine::Vector2> pill = {{-150, -48}, {150, -48}, {150, 48}, {-150, 48}};
    // The rim reaches two units further than the fill on each side (152 against 150, 50 against
    // 48), which leaves a thin border around it.
    Shape(Child(badge, "rim", {304, 100}), Color::FromRgba8(200, 200, 215))
        .SetConvexPolygon({{-152, -50}, {152, -50}, {152, 50}, {-152, 50}});
    Shape(Child(badge, "fill", {300, 96}), Color::FromRgba8(34, 40, 70)).SetConvexPolygon(pill);
    GameObject& arrow = Child(badge, "arrow", {120, 120});
    BuildArrow(arrow, Color::FromRgba8(254, 247, 94));
    engine::EnsureRectTransform(arrow).SetAnchoredPosition({-100, 0});
    // At 0.6 the 120-unit arrow takes 72, and the half turn makes it point right. Centred at -100
    // its tip ends near -68, just short of the label, which starts at 30 - 95 = -65. Changing one
    // of these numbers means checking the others.
    arrow.transform().localScale = engine::Vector3{0.6f, 0.6f, 1};
    arrow.transform().localEulerAngles = engine::Vector3{0, 0, 180};
    GameObject& label = Child(badge, "Text", {190, 80});
    engine::EnsureRectTransform(label).SetAnchoredPosition({30, 0});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Hint used";
    text.fontSize = 34;
    text.color = Color::white();
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    // Built last, when the badge and its children are already under the root.
    BuildHintUseToastAnimation(root);
}

}  // namespace

void RegisterHintPrefabs() {
    using engine::Templates;
    // The plain arrow's name stands for the whole set: once it exists, a later call returns here
    // and registers nothing, the shop included.
    if (Templates::Exists(screen_names::kPrefabsArrowForHint)) return;
    Templates::Register(screen_names::kPrefabsArrowForHint,
                        [](GameObject& r) { BuildArrow(r, Color::white()); });
    Templates::Register(screen_names::kPrefabsArrowForHintBlue,
                        [](GameObject& r) { BuildArrow(r, Color::FromRgba8(70, 140, 250)); });
    Templates::Register(screen_names::kPrefabsArrowForHintGreen,
                        [](GameObject& r) { BuildArrow(r, Color::FromRgba8(60, 200, 110)); });
    Templates::Register(screen_names::kPrefabsArrowForHintYellow,
                        [](GameObject& r) { BuildArrow(r, Color::FromRgba8(254, 247, 94)); });
    Templates::Register(screen_names::kHintUseToast, BuildToast);
    // Tested on its own because another screen may own this name; to be kept, that shop has to be
    // registered before this first call.
    if (!Templates::Exists(screen_names::kPowerShopPopup))
        Templates::Register(screen_names::kPowerShopPopup, HintShopStandIn::Build);
}

}  // namespace game
