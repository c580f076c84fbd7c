/*
 * Supplies what the concrete layout groups share: which children take part, what size an object
 * asks for, and how a rectangle measured from the top left is written to a child. Measuring can
 * recurse, because PreferredSizeOf asks a nested group for its PreferredSize, which may in turn
 * measure that group's own children.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {

void LayoutGroup::Awake() {
    EnsureRectTransform(gameObject());
}

RectTransform& LayoutGroup::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> list;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        // A child without a RectTransform has no rectangle to arrange and is left out.
        auto* rt = dynamic_cast<RectTransform*>(&child->transform());
        if (!rt) continue;
        if (auto* element = child->GetComponent<LayoutElement>();
            element && element->enabled() && element->ignoreLayout)
            continue;
        list.push_back(rt);
    }
    return list;
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
    Vector2 size = child.rect().size();
    const GameObject& object = child.gameObject();
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        size = group->PreferredSize();
    } else if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->enabled()) {
        const Vector2 wanted = graphic->preferredSize();
        // A graphic reporting zero on both axes, such as an Image with no sprite, leaves the
        // rectangle's current size in force.
        if (wanted.x > 0 || wanted.y > 0) size = wanted;
    }
    if (auto* element = object.GetComponent<LayoutElement>(); element && element->enabled()) {
        if (element->preferredWidth >= 0) size.x = element->preferredWidth;
        if (element->preferredHeight >= 0) size.y = element->preferredHeight;
        // Minimums come after the preferred sizes so that they win: preferred 50 with minimum 80
        // gives 80.
        if (element->minWidth >= 0) size.x = std::max(size.x, element->minWidth);
        if (element->minHeight >= 0) size.y = std::max(size.y, element->minHeight);
    }
    return size;
}

void LayoutGroup::PlaceChild(RectTransform& child, float fromLeft, float fromTop, float width, float height) {
    const Vector2 pivot = child.pivot();
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta({width, height});
    // The position is that of the pivot, relative to the parent's top left corner with y pointing
    // up, hence the negative y. A 100 by 40 child with a centred pivot, 10 from the left and 20
    // from the top, gets (60, -40).
    child.SetAnchoredPosition({fromLeft + pivot.x * width, -fromTop - (1 - pivot.y) * height});
}

}  // namespace engine
