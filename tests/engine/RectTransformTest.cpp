/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle in the parent
 * and the world, and how it reacts to scaling, turning, re-parenting and a resized canvas.
 * Rectangles are made under a canvas with MakeRect, and results are compared through ExpectNear.
 * Some tests read a rectangle straight after a change, while others run a frame with Step or walk
 * a tree with SyncTreeIfChanged first, so when a value is read is part of the check. Coordinates
 * grow to the right and up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/ui/Graphic.h"
#include "engine/tween/TweenShortcuts.h"

namespace engine {
namespace {

using testing::ExpectNear;

class RectTransformTest : public testing::UiFixture {};

// Worked for the margin case: the anchors span 540 x 960, the size delta (-40, -100) leaves 500 x
// 860, and a centred pivot at (270, 480) puts the lower-left corner at (20, 50). With both anchors
// on one point the span is zero, so the size delta is the size itself.
struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect world;  // on a 540 x 960 canvas at scale 1
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveTheWorldRectangle) {
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
        {"centred and moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {230, 435, 100, 50}},
        {"top-left corner, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {80, 40}, {0, 920, 80, 40}},
        {"bottom-right, pivot at the corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 30}, {475, 5, 60, 30}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"full stretch with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 500, 860}},
        {"top stretch band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 120}, {0, 830, 540, 120}},
        {"left column, pivot off-centre", {0, 0}, {0, 1}, {0, 0.5f}, {15, 0}, {100, 0}, {15, 0, 100, 960}},
        {"half width, right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {270, 0, 270, 960}},
    };
    Canvas& canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& rt =
            MakeRect(canvas.gameObject(), c.what, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectNear(rt.worldRect(), c.world);
    }
}

TEST_F(RectTransformTest, ANewRectangleUnderACornerPivotStartsAtItsAnchors) {
    Canvas& canvas = MakeCanvas();
    // A button hung from its top-right corner, 24 in from the right and 140 down.
    RectTransform& button =
        MakeRect(canvas.gameObject(), "Button", {1, 1}, {1, 1}, {1, 1}, {-24, -140}, {170, 64});
    // The anchor (540, 960) moved by (-24, -140) is the top-right corner (516, 820); taking off
    // 170 x 64 gives (346, 756).
    const Rect buttonRect{346, 756, 170, 64};
    ExpectNear(button.worldRect(), buttonRect);

    GameObject& label = GameObject::Create("Label", &button.gameObject());
    // No position is set on the label, so the one it starts with decides the result. The button's
    // local origin is its top-right corner, yet the stretched label must fill the button.
    RectTransform& stretched = EnsureRectTransform(label);
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({0, 0});
    ExpectNear(stretched.worldRect(), buttonRect);
}

TEST_F(RectTransformTest, NestedScaleAndRotationCarryThrough) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel =
        MakeRect(canvas.gameObject(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    panel.localScale = {2, 2, 1};
    RectTransform& child = MakeRect(panel.gameObject(), "Child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 10});
    // The child sits in the panel's top-right corner (470, 580); the panel doubles it.
    ExpectNear(child.worldRect(), {430, 560, 40, 20});

    panel.localEulerAngles.z = 90;  // a quarter turn counter-clockwise about the panel's centre (270, 480)
    const auto corners = child.GetWorldCorners();
    // That corner, (200, 100) from the centre, turns to (-100, 200).
    ExpectNear(corners[2], {170, 680});
    // Relative to the centre the child spanned 160 to 200 across and 80 to 100 up; turned, it
    // spans -100 to -80 and 160 to 200, so width and height change places.
    ExpectNear(child.worldRect(), {170, 640, 20, 40});
    EXPECT_TRUE(child.ContainsWorldPoint({180, 660}));
    EXPECT_FALSE(child.ContainsWorldPoint({440, 570}));
}

TEST_F(RectTransformTest, ScreenPointsTurnIntoLocalPoints) {
    Screen::SetSize(1080, 1920);
    GameObject& object = Make("UICanvas");
    object.AddComponent<Canvas>();
    object.AddComponent<CanvasScaler>().referenceResolution = {540, 960};  // two pixels per unit
    Step();
    RectTransform& content =
        MakeRect(object, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    content.localScale = {2, 2, 1};
    Vector2 local;
    ASSERT_TRUE(content.ScreenPointToLocalPoint({540 + 40, 960 - 80}, local));
    ExpectNear(local, {10, -20});  // 4 pixels per local unit
    // Half the width is 50 units or 200 pixels, so 190 from the centre is inside and 210 is
    // outside.
    EXPECT_TRUE(content.ContainsScreenPoint({540 + 190, 960}));
    EXPECT_FALSE(content.ContainsScreenPoint({540 + 210, 960}));
    // A zero scale maps the whole rectangle to one point and has no inverse, so the conversion
    // must report failure.
    content.localScale = Vector3::zero();
    EXPECT_FALSE(content.ScreenPointToLocalPoint({540, 960}, local));
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndKeepTheOthers) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas.gameObject(), "Body", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Each setter moves its own corner and leaves the opposite one: after this call the body is
    // 1540 wide with its right edge still at 540, and the next call brings that edge to -460.
    rt.SetOffsetMin({-1000, 0});
    rt.SetOffsetMax({-1000, 0});
    // Both offsets at (-1000, 0) slide the stretched body one screen-and-a-bit to the left.
    ExpectNear(rt.worldRect(), {-1000, 0, 540, 960});
    ExpectNear(rt.offsetMin(), {-1000, 0});
    ExpectNear(rt.offsetMax(), {-1000, 0});

    rt.SetOffsetMin({20, 30});
    rt.SetOffsetMax({-40, -50});
    ExpectNear(rt.worldRect(), {20, 30, 540 - 60, 960 - 80});
    // The size delta is offsetMax minus offsetMin: (-40 - 20, -50 - 30).
    ExpectNear(rt.sizeDelta(), {-60, -80});
}

TEST_F(RectTransformTest, CanvasResizeMovesAnchoredChildrenAndKeepsTheirAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& corner =
        MakeRect(canvas.gameObject(), "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    Screen::SetSize(960, 540);
    Step();
    ExpectNear(corner.worldRect(), {960 - 60, 540 - 60, 50, 50});
    ExpectNear(corner.anchoredPosition(), {-10, -10});
}

TEST_F(RectTransformTest, DirectWritesToThePositionAreTakenBack) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt =
        MakeRect(canvas.gameObject(), "Token", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {10, 10});
    rt.SetPosition({300, 400, 0});
    ExpectNear(rt.anchoredPosition(), {300, 400});
    // The field is written past the setters, so the anchored position has to be worked out from it
    // again, and the next frame's layout must not bring the old place back.
    rt.localPosition.x += 5;
    ExpectNear(rt.anchoredPosition(), {305, 400});
    Step();
    ExpectNear(rt.worldRect().center(), {305, 400});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValuesOnRequest) {
    Canvas& canvas = MakeCanvas();
    RectTransform& a = MakeRect(canvas.gameObject(), "A", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    RectTransform& b = MakeRect(canvas.gameObject(), "B", {0, 0}, {0, 0}, {0, 0}, {300, 500}, {200, 200});
    RectTransform& item = MakeRect(a.gameObject(), "Item", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    // Keeping the world place means new local values: the item at (110, 110) is (-190, -390) from
    // B's corner at (300, 500).
    item.SetParent(&b, true);
    ExpectNear(item.worldRect(), {110, 110, 20, 20});
    ExpectNear(item.anchoredPosition(), {-190, -390});
    item.gameObject().SetParent(&a.gameObject(), false);
    ExpectNear(item.anchoredPosition(), {-190, -390});
    ExpectNear(item.worldRect(), {100 - 190, 100 - 390, 20, 20});
}

TEST_F(RectTransformTest, AddingARectTransformKeepsThePlainPlacement) {
    GameObject& object = Make("Plain");
    object.transform().localPosition = {5, 6, 0};
    object.transform().localScale = {2, 2, 1};
    // The new component takes the place of the object's transform, so the position and scale
    // written before must be carried over to it.
    auto& rt = object.AddComponent<RectTransform>();
    EXPECT_EQ(&object.transform(), &rt);
    ExpectNear(rt.anchoredPosition(), {5, 6});
    EXPECT_EQ(rt.localScale, (Vector3{2, 2, 1}));
}

TEST_F(RectTransformTest, ASubtreeWalkedAgainFollowsEveryChangeThatMovesWhatLiesBelow) {
    Canvas& canvas = MakeCanvas();
    RectTransform& root =
        MakeRect(canvas.gameObject(), "Root", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform& small =
        MakeRect(root.gameObject(), "Small", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 40});
    RectTransform& stretched =
        MakeRect(root.gameObject(), "Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The corner's local position is measured from the stretched one's centre, so it equals half
    // of that rectangle's size: (50, 50) for 100 x 100.
    RectTransform& corner =
        MakeRect(stretched.gameObject(), "Corner", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {4, 4});
    // Read as the walk left it: asking for the rectangle would bring it up to date on its own.
    const auto placed = [](const GameObject& object) { return object.transform().localPosition.xy(); };
    RectTransform::SyncTreeIfChanged(root.gameObject());
    ExpectNear(placed(corner.gameObject()), {50, 50});

    struct Case {
        const char* what;
        std::function<void()> change;
        Vector2 corner;
    };
    // The cases build on one another, so their order matters. The root grows to 200 x 100, the
    // stretched one to 220 x 100, and under Small it becomes 80 x 40. Turning a parent leaves the
    // local positions below it alone, so the last case expects the same numbers.
    const Case cases[] = {
        {"the root grows",
         [&] {
             root.SetSizeDelta({200, 100});
         },
         {100, 50}},
        {"the stretched one grows beyond its anchors",
         [&] {
             stretched.SetSizeDelta({20, 0});
         },
         {110, 50}},
        {"it moves under a smaller parent",
         [&] { stretched.gameObject().SetParent(&small.gameObject(), false); },
         {40, 20}},
        {"that parent turns", [&] { small.localEulerAngles.z = 90; }, {40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        RectTransform::SyncTreeIfChanged(root.gameObject());
        ExpectNear(placed(corner.gameObject()), c.corner);
    }

    // A copy under a parent of another size.
    GameObject& copy = Instantiate(stretched.gameObject(), &root.gameObject());
    RectTransform::SyncTreeIfChanged(root.gameObject());
    ExpectNear(placed(*copy.GetChild(0)), {110, 50});

    // A plain object holding a rectangle that becomes a rectangle itself.
    GameObject& plain = GameObject::Create("Plain", &root.gameObject());
    // The anchors have no parent rectangle to refer to yet, so the position stays at the origin.
    // Later, (50, 50) is the top-right corner of a 100 x 100 rectangle seen from its centre.
    RectTransform& inner = MakeRect(plain, "Inner", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {4, 4});
    RectTransform::SyncTreeIfChanged(root.gameObject());
    ExpectNear(placed(inner.gameObject()), {0, 0});
    plain.AddComponent<RectTransform>();
    RectTransform::SyncTreeIfChanged(root.gameObject());
    ExpectNear(placed(inner.gameObject()), {50, 50});
}

struct ScalerCase {
    Vector2 screen;
    Vector2 reference;
    float match;
    float expected;
};

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightOnALogScale) {
    // The scale is 2 to the power of the blended logarithms. Ratios 2 and 1 at match 0.5 give
    // about 1.414, where a plain average would give 1.5. In the last row an unclamped match would
    // give about 0.8464 instead of 0.8451, which the tolerance tells apart.
    const ScalerCase cases[] = {
        {{640, 1136}, {640, 1136}, 0, 1},
        {{1080, 1920}, {640, 1136}, 0, 1080.0f / 640},
        {{1080, 1920}, {640, 1136}, 1, 1920.0f / 1136},
        {{1280, 1136},
         {640, 1136},
         0.5f,
         std::sqrt(2.0f)},  // twice as wide, as tall: half-way on the log scale
        {{2340, 1080},
         {1136, 640},
         0.77f,
         std::exp2(0.23f * std::log2(2340.0f / 1136) + 0.77f * std::log2(1080.0f / 640))},
        {{540, 960}, {640, 1136}, 2, 960.0f / 1136},  // match clamps to 1
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CanvasScaler::ScaleFor(c.screen, c.reference, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(RectTransformTest, ScaledCanvasCoversTheScreenInReferenceUnits) {
    Screen::SetSize(1080, 1920);
    GameObject& object = Make("UICanvas");
    object.AddComponent<Canvas>();
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {640, 1136};
    scaler.matchWidthOrHeight = 0;
    Step();
    auto& rt = static_cast<RectTransform&>(object.transform());
    // The width alone sets the scale, 1080 / 640 = 1.6875, so the canvas is about 1137.8 units
    // high rather than the reference 1136.
    ExpectNear(rt.rect().size(), {640, 1920 * 640.0f / 1080}, 1e-2f);
    ExpectNear(rt.worldRect(), {0, 0, 1080, 1920}, 1e-2f);
    // A child stretched over the canvas covers the screen too.
    RectTransform& full = MakeRect(object, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectNear(full.worldRect(), {0, 0, 1080, 1920}, 1e-2f);
}

TEST_F(RectTransformTest, TweenedAnchoredPositionFollowsAResizedParent) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt =
        MakeRect(canvas.gameObject(), "Slide", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {10, 10});
    // The tween drives an offset from the anchor, so its end at zero means the middle of whatever
    // size the canvas has by then.
    DOAnchorPos(rt, {0, 0}, 0.5f).SetEase(Ease::Linear);
    Advance(0.25);
    ExpectNear(rt.anchoredPosition(), {-150, 0}, 1.0f);
    Screen::SetSize(960, 540);
    // 0.25 + 0.3 passes the length of 0.5 s, so the tween has ended and the centre is that of the
    // new 960 x 540 canvas.
    Advance(0.3);
    ExpectNear(rt.worldRect().center(), {480, 270});
}

}  // namespace
}  // namespace engine
