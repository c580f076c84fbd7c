/*
 * Creates a child object and fixes its rectangle to one point of the parent.
 */
#include "frame/widgets/PlacedObject.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::GameObject& Placed(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = engine::EnsureRectTransform(object);
    // With both anchors at one point, the size delta is the full size, whatever the parent
    // measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

}  // namespace game
