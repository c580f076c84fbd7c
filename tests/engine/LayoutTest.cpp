/*
 * Checks the layout groups and the size fitter by the world rectangles they give their children.
 * Each test builds a canvas with a panel of small items, sets up a group, forces a layout or steps
 * frames, and compares the result with positions worked out by hand. The last test instead counts
 * layout runs, to see which panels a change reaches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

namespace engine {
namespace {

using testing::ExpectNear;

// World y grows upwards, so the panel spans x 100 to 400 and y 100 to 300. Expected values that
// count down from 300 are measured from its top edge.
class LayoutTest : public testing::UiFixture {
protected:
    // A 300 x 200 panel with its lower-left corner at (100, 100) and `count` 40 x 20 children.
    GameObject& MakePanel(int count) {
        // Each call makes a canvas of its own, so a test that builds several panels has to remove
        // the earlier ones itself.
        Canvas& canvas = MakeCanvas();
        RectTransform& panel =
            MakeRect(canvas.gameObject(), "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
        for (int i = 0; i < count; ++i) {
            // Items start centred on one another; any spread seen later comes from the group under
            // test.
            MakeRect(panel.gameObject(), "Item" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                     {0, 0}, {40, 20});
        }
        return panel.gameObject();
    }
    // Gives world coordinates, so the panel's offset of 100 is part of every expected position.
    // The cast relies on the child having been made with a RectTransform, and `i` must be a valid
    // child index.
    static Rect ChildRect(GameObject& panel, int i) {
        return static_cast<RectTransform&>(panel.GetChild(i)->transform()).worldRect();
    }
};

struct GridCase {
    const char* what;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    // Left at 0 for the flexible case, where the column count comes from the panel's width.
    int constraintCount;
    // Columns first, then rows, for seven children.
    Vector2Int shape;
    Rect fourth;  // where the fourth child lands
};

// Cells are 50 with gaps of 10, so neighbours lie 60 apart. In a flexible grid five columns take 5
// * 50 + 4 * 10 = 290 of the 300 wide panel and a sixth would need 350; seven children then fill
// two rows. The fourth child is the telling one: with three columns it opens the second row, while
// with two rows filled downwards it ends the second column at x 160.
TEST_F(LayoutTest, GridPlacesCellsFromTheStartCornerAlongTheStartAxis) {
    const GridCase cases[] = {
        {"flexible rows of five",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         {5, 2},
         {100 + 3 * 60, 300 - 50, 50, 50}},
        {"three fixed columns",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         {3, 3},
         {100, 300 - 110, 50, 50}},
        {"two fixed rows, filled down first",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         {4, 2},
         {160, 300 - 110, 50, 50}},
        {"from the lower right",
         GridLayoutGroup::Corner::LowerRight,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         {3, 3},
         {100 + 2 * 60, 300 - 110, 50, 50}},
    };
    // In the lower right case the block still sits at the panel's upper left; only the filling
    // order is turned round. The fourth child starts the second row from below, in the rightmost
    // column: x is 100 + 2 * 60 = 220, and the middle of three rows puts y at 190.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& panel = MakePanel(7);
        auto& grid = panel.AddComponent<GridLayoutGroup>();
        grid.cellSize = {50, 50};
        grid.spacing = {10, 10};
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.constraint = c.constraint;
        grid.constraintCount = c.constraintCount;
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(grid.GridShape(7), c.shape);
        ExpectNear(ChildRect(panel, 3), c.fourth);
        // The panel's parent is the canvas, so this clears the whole case away and the next one
        // lays out alone.
        DestroyImmediate(*panel.parent());
    }
}

TEST_F(LayoutTest, GridAlignmentAndPaddingShiftTheBlock) {
    GameObject& panel = MakePanel(2);
    auto& grid = panel.AddComponent<GridLayoutGroup>();
    grid.cellSize = {50, 50};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = TextAnchor::MiddleCenter;
    // Padding is given as left, right, top, bottom. Only the left is set, which moves the centre
    // of the free room and adds 10 to the preferred width; the height has 200 - 50 = 150 to spare,
    // 75 on each side.
    grid.padding = {10, 0, 0, 0};
    Canvas::ForceUpdateCanvases();
    // 100 wide block in 290 of room after the left padding: 95 on each side of it.
    ExpectNear(ChildRect(panel, 0), {100 + 10 + 95, 100 + 75, 50, 50});
    ExpectNear(grid.PreferredSize(), {110, 50});
}

TEST_F(LayoutTest, RowsAndColumnsSpaceAlignAndExpand) {
    GameObject& panel = MakePanel(3);
    auto& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.childAlignment = TextAnchor::MiddleRight;
    row.padding = {0, 20, 0, 0};
    Canvas::ForceUpdateCanvases();
    // 140 of children in 280 of room, pushed right.
    ExpectNear(ChildRect(panel, 0), {100 + 140, 190, 40, 20});
    // Two steps of 40 + 10 after the first child, ending at 380, where the right padding of 20
    // begins.
    ExpectNear(ChildRect(panel, 2), {100 + 240, 190, 40, 20});

    // The group may now set widths, and expanding shares out the free room, so the right alignment
    // has nothing left to push. Heights stay uncontrolled, and the items keep 20.
    row.childControlWidth = true;
    row.childForceExpandWidth = true;
    Canvas::ForceUpdateCanvases();
    // Each child takes a third of the room left after spacing: (280 - 20) / 3.
    const float w = 260.0f / 3;
    ExpectNear(ChildRect(panel, 1), {100 + w + 10, 190, w, 20}, 1e-2f);

    // Switched off before the column is added, so that only one group places the children.
    panel.GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    column.spacing = 5;
    column.childControlHeight = true;
    column.childForceExpandHeight = false;
    column.childControlWidth = true;
    column.childForceExpandWidth = true;
    // One child asks for a height of 50 and the last opts out. The column then holds 20 + 5 + 50 =
    // 75, which is both where the second child's lower edge lies under the top and the preferred
    // height checked below.
    panel.GetChild(1)->AddComponent<LayoutElement>().preferredHeight = 50;
    panel.GetChild(2)->AddComponent<LayoutElement>().ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    ExpectNear(ChildRect(panel, 0), {100, 300 - 20, 300, 20});
    ExpectNear(ChildRect(panel, 1), {100, 300 - 75, 300, 50});
    // A child without a graphic or layout element asks for the size it has now.
    ExpectNear(column.PreferredSize(), {300, 75});
}

TEST_F(LayoutTest, SizeFitterGrowsAPanelToItsChildren) {
    GameObject& panel = MakePanel(4);
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    column.spacing = 2;
    column.padding = {1, 1, 3, 3};
    column.childForceExpandHeight = false;
    auto& fitter = panel.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    auto& rt = static_cast<RectTransform&>(panel.transform());
    // Four items, three gaps and 3 + 3 of padding make 92. The horizontal fit is not set, so the
    // width stays 300.
    ExpectNear(rt.rect().size(), {300, 4 * 20 + 3 * 2 + 6});
    // Children keep their place after the group is switched off.
    const Rect before = ChildRect(panel, 3);
    column.SetEnabled(false);
    fitter.SetEnabled(false);
    // Two whole frames pass with both components off, enough for a late layout to show if
    // switching off had left one that resets the children.
    Step(2);
    ExpectNear(ChildRect(panel, 3), before);
}

// A column that counts its layout runs.
class CountingColumn : public VerticalLayoutGroup {
public:
    // Counts first and then hands on to the real layout, so the column behaves as usual. The
    // number of runs per frame is no fixed figure; tests compare it with an earlier reading.
    void ApplyLayout() override {
        ++runs;
        VerticalLayoutGroup::ApplyLayout();
    }
    int runs = 0;
};

// A change lays out the branch it belongs to: the groups and fitters above it follow, other panels of the
// same canvas are left alone.
TEST_F(LayoutTest, AChangeLaysOutOnlyItsOwnBranch) {
    // The list and its two rows each have a column and a fitter, nested so that a row's height
    // feeds the list's. The other panel is a sibling of the list under the same canvas, which
    // makes it the control.
    Canvas& canvas = MakeCanvas();
    RectTransform& list = MakeRect(canvas.gameObject(), "List", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 10});
    auto& outer = list.gameObject().AddComponent<CountingColumn>();
    outer.childForceExpandHeight = false;
    list.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<CountingColumn*> rows;
    for (int r = 0; r < 2; ++r) {
        // The starting height of 40 is not what three items need, nor is the list's 10, so the
        // sizes checked below can only come from the fitters.
        RectTransform& row = MakeRect(list.gameObject(), "Row" + std::to_string(r), {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40});
        auto& column = row.gameObject().AddComponent<CountingColumn>();
        column.childForceExpandHeight = false;
        row.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        rows.push_back(&column);
        for (int i = 0; i < 3; ++i) {
            MakeRect(row.gameObject(), "Item" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                     {0, 0}, {40, 20});
        }
    }
    RectTransform& other =
        MakeRect(canvas.gameObject(), "Other", {0, 0}, {0, 0}, {0, 0}, {400, 0}, {100, 100});
    auto& otherColumn = other.gameObject().AddComponent<CountingColumn>();
    MakeRect(other.gameObject(), "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
    // Lets the first layouts settle, so the readings taken next are not still moving. Each row
    // comes to 3 * 20 = 60 and the list to 120.
    Step(2);
    auto& listRect = static_cast<RectTransform&>(list.transform());
    ExpectNear(listRect.rect().size(), {300, 120});
    const int otherRuns = otherColumn.runs, outerRuns = outer.runs, secondRuns = rows[1]->runs;

    // An item of the first row goes: its row shrinks and the list with it; the other panel is not touched.
    auto& firstRow = static_cast<RectTransform&>(list.gameObject().GetChild(0)->transform());
    // Two items remain, so the row falls to 40 and the list to 40 + 60 = 100.
    list.gameObject().GetChild(0)->GetChild(2)->SetActive(false);
    Step();
    ExpectNear(firstRow.rect().size(), {300, 40});
    ExpectNear(listRect.rect().size(), {300, 100});
    EXPECT_GT(outer.runs, outerRuns);
    // The second row did not change itself, but it lies under the list, which is laid out again
    // with what it holds.
    EXPECT_GT(rows[1]->runs, secondRuns);
    EXPECT_EQ(otherColumn.runs, otherRuns);

    // A new object under the other panel arranges that panel alone.
    const int listRuns = outer.runs;
    MakeRect(other.gameObject(), "Item2", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
    Step();
    EXPECT_GT(otherColumn.runs, otherRuns);
    // The opposite direction: the list was settled, and a change next to it must not run it even
    // once.
    EXPECT_EQ(outer.runs, listRuns);
}

}  // namespace
}  // namespace engine
