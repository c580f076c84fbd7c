/*
 * Each pass reads the parent's current width, turns it into a scale together with contentWidth and
 * writes that scale to x and y of the object's own transform, doing nothing when the parent has no
 * RectTransform.
 */
#include "menus/main/ModeRowFitter.h"

#include <algorithm>

#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

float ModeRowFitter::ScaleFor(float parentWidth, float contentWidth) {
    // A width that is zero or not set yet gives the full size, which also keeps the division away
    // from zero. A parent 900 wide with content of 1200 gives 0.75; a parent of 1500 is capped at
    // 1.
    if (parentWidth <= 0 || contentWidth <= 0) return 1;
    return std::min(1.0f, parentWidth / contentWidth);
}

void ModeRowFitter::Fit() {
    engine::GameObject* parent = gameObject().parent();
    const auto* area = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!area) return;
    const float scale = ScaleFor(area->rect().width, contentWidth);
    auto& own = gameObject().transform().localScale;
    const engine::Vector3 now = own;
    if (now.x == scale && now.y == scale) return;
    own = engine::Vector3{scale, scale, 1};
}

}  // namespace game
