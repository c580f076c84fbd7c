/*
 * Caps its object's scale every late update so that the content stays within a share of its
 * parent's rectangle. LateUpdate remembers the last scale set from outside apart from the one it
 * wrote itself, so content that was shrunk grows back once the parent has room.
 */
#include "frame/widgets/FitInParent.h"

#include <algorithm>

#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

float FitInParent::LargestFit(engine::Vector2 content, engine::Vector2 room, float share) {
    if (content.x <= 0 || content.y <= 0 || room.x <= 0 || room.y <= 0) return 0;
    // The tighter side decides: 1000 x 1000 in 1600 x 800 at 0.96 gives min(1.536, 0.768) = 0.768.
    return std::min(room.x * share / content.x, room.y * share / content.y);
}

void FitInParent::LateUpdate() {
    engine::Transform& own = transform();
    const float current = own.localScale.x;
    if (current != ownScale_) givenScale_ = current;

    float scale = givenScale_;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    engine::GameObject* parent = gameObject().parent();
    auto* room = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (rect && room) {
        const engine::Rect mine = rect->rect();
        const engine::Rect space = room->rect();
        const float fit = LargestFit({mine.width, mine.height}, {space.width, space.height}, share);
        if (fit > 0) scale = std::min(scale, fit);
    }
    if (scale != current) own.localScale = {scale, scale, own.localScale.z};
    ownScale_ = scale;
}

}  // namespace game
