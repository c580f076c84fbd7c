/*
 * Arranges the group's children in a grid of equal cells. GridShape turns a child count into
 * columns and rows; PreferredSize and ApplyLayout both use it, so the size asked for and the
 * placement agree on the shape. ApplyLayout then maps each child index to a cell and hands the
 * rectangle to PlaceChild.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

int CeilDiv(int a, int b) {
    // Rounds up, so a partly filled line still counts: 7 children in lines of 3 need 3 lines.
    return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

Vector2Int GridLayoutGroup::GridShape(int n) const {
    if (n <= 0) return {0, 0};
    const int count = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = CeilDiv(n, rows);
    } else {
        const Rect r = rectTransform().rect();
        if (startAxis == Axis::Horizontal) {
            // n cells have only n - 1 gaps, so one spacing is added before dividing by cell plus
            // gap. Width 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The
            // 0.001 keeps an exact fit from rounding down to one column fewer.
            const float room = r.width - padding.horizontal() + spacing.x + 0.001f;
            columns = std::max(1, static_cast<int>(std::floor(room / (cellSize.x + spacing.x))));
            rows = CeilDiv(n, columns);
        } else {
            const float room = r.height - padding.vertical() + spacing.y + 0.001f;
            rows = std::max(1, static_cast<int>(std::floor(room / (cellSize.y + spacing.y))));
            columns = CeilDiv(n, rows);
        }
    }
    // A fixed count larger than the children shrinks to what is filled along the start axis.
    if (startAxis == Axis::Horizontal) {
        columns = std::clamp(columns, 1, n);
        // The other count is recomputed from the clamped one: 5 fixed columns with 3 children
        // become 3 columns and 1 row.
        rows = std::clamp(CeilDiv(n, columns), 1, n);
    } else {
        rows = std::clamp(rows, 1, n);
        columns = std::clamp(CeilDiv(n, rows), 1, n);
    }
    return {columns, rows};
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    const Vector2Int shape = GridShape(n);
    // The max keeps an empty grid, whose shape is 0 by 0, at its padding alone instead of
    // subtracting a gap.
    const float w = shape.x * cellSize.x + std::max(0, shape.x - 1) * spacing.x + padding.horizontal();
    const float h = shape.y * cellSize.y + std::max(0, shape.y - 1) * spacing.y + padding.vertical();
    return {w, h};
}

void GridLayoutGroup::ApplyLayout() {
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vector2Int shape = GridShape(n);
    const Rect r = rectTransform().rect();
    const float needW = shape.x * cellSize.x + (shape.x - 1) * spacing.x;
    const float needH = shape.y * cellSize.y + (shape.y - 1) * spacing.y;
    // Alignment shares out the room left beside the whole grid. When the cells need more than the
    // group has, that room is negative and the grid can start before the padding edge.
    const float startX =
        padding.left + (r.width - padding.horizontal() - needW) * HorizontalFraction(childAlignment);
    const float startY =
        padding.top + (r.height - padding.vertical() - needH) * VerticalFractionFromTop(childAlignment);
    const int perLine = startAxis == Axis::Horizontal ? shape.x : shape.y;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // GridShape gives at least 1 on both axes for a positive n, so perLine is never zero. In a
        // grid 3 wide, child 3 lands in column 0, row 1; a right-hand start corner then mirrors it
        // to column 2.
        int column = i % perLine, row = i / perLine;
        if (startAxis == Axis::Vertical) std::swap(column, row);
        if (fromRight) column = shape.x - 1 - column;
        if (fromBottom) row = shape.y - 1 - row;
        PlaceChild(*children[static_cast<std::size_t>(i)], startX + column * (cellSize.x + spacing.x),
                   startY + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace engine
