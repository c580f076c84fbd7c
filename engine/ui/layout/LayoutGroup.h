#pragma once
// Base of the layout groups: arranges the active children of its object inside its padded rectangle.
// The canvas pass runs it after a size, text, activation or tree change while it is enabled; a disabled group
// leaves children where they are. Its own fields are plain: after changing them at run time, call
// SetLayoutDirty().

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Awake() override;
    virtual void ApplyLayout() = 0;
    void SetLayoutDirty() { OnWatchedChange(Change::Layout); }
    // The size the group needs for its children.
    virtual Vector2 PreferredSize() const = 0;

    // What a layout reads of any object: its layout element, its own group, its graphic, else its size.
    static Vector2 PreferredSizeOf(const RectTransform& child);

protected:
    RectTransform& rectTransform() const;
    std::vector<RectTransform*> LayoutChildren() const;
    // Places a child by its edges measured from the group's left and top edges.
    static void PlaceChild(RectTransform& child, float fromLeft, float fromTop, float width, float height);
};

}  // namespace engine
