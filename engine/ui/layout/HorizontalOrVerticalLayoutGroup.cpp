/*
 * Lays children out in a single line, with one code path for rows and columns. The vertical flag
 * picks which side of a size runs along the line and which across it, and paddings, control flags
 * and alignment fractions are swapped to match. PreferredSize adds sizes along the line and takes
 * the largest across it; ApplyLayout shares out the leftover room and places each child.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float Along(Vector2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Across(Vector2 v, bool vertical) {
    return vertical ? v.x : v.y;
}

}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    float along = 0, across = 0;
    for (const RectTransform* child : children) {
        const Vector2 size = PreferredSizeOf(*child);
        along += Along(size, vertical_);
        across = std::max(across, Across(size, vertical_));
    }
    // Gaps lie only between children. The empty check matters because size() is unsigned and 0 - 1
    // would wrap to a huge count.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    if (vertical_) return {across + padding.horizontal(), along + padding.vertical()};
    return {along + padding.horizontal(), across + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    // Only the local list is reversed; the object's own child order stays as it was.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Rect r = rectTransform().rect();
    const float contentAlong = vertical_ ? r.height - padding.vertical() : r.width - padding.horizontal();
    const float contentAcross = vertical_ ? r.width - padding.horizontal() : r.height - padding.vertical();
    const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    // The whole line is measured before a child is moved, since the leftover depends on the total.
    // sizes stays parallel to children.
    for (const RectTransform* child : children) {
        const float size =
            controlAlong ? Along(PreferredSizeOf(*child), vertical_) : Along(child->rect().size(), vertical_);
        sizes.push_back(size);
        total += size;
    }
    const float leftover = contentAlong - total;
    const float alongFraction =
        vertical_ ? VerticalFractionFromTop(childAlignment) : HorizontalFraction(childAlignment);
    const float acrossFraction =
        vertical_ ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    // Two children of 100 with a gap of 10 in a width of 300 leave 90, so each cell grows by 45 to
    // 145 and the second starts at 155.
    const float extraPerChild =
        expandAlong && leftover > 0 ? leftover / static_cast<float>(children.size()) : 0;
    // Expanded cells use up the leftover, so the line starts at 0. Otherwise alignment shifts the
    // whole line; a negative leftover shifts it back, for example by 20 when 40 is lacking and the
    // fraction is 0.5.
    float cursor = expandAlong && leftover > 0 ? 0 : leftover * alongFraction;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const float cell = sizes[i] + extraPerChild;
        // A controlled child fills its grown cell. An uncontrolled one keeps its size and is
        // aligned within the cell by inCell.
        const float size = controlAlong ? cell : sizes[i];
        const float inCell = (cell - size) * alongFraction;
        float across = controlAcross ? Across(PreferredSizeOf(child), vertical_)
                                     : Across(child.rect().size(), vertical_);
        if (controlAcross && expandAcross) across = contentAcross;
        // A controlled child is never larger across than the padded room, and the inner max stops
        // padding wider than the group from giving a negative size.
        if (controlAcross) across = std::min(across, std::max(0.0f, contentAcross));
        const float acrossStart = (contentAcross - across) * acrossFraction;
        if (vertical_) {
            PlaceChild(child, padding.left + acrossStart, padding.top + cursor + inCell, across, size);
        } else {
            PlaceChild(child, padding.left + cursor + inCell, padding.top + acrossStart, size, across);
        }
        cursor += cell + spacing;
    }
}

}  // namespace engine
