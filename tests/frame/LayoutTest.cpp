// The layout components that hold a portrait and a landscape value.

#include <gtest/gtest.h>

#include "engine/core/objects/Templates.h"
#include "engine/platform/Screen.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/layout/CustomGridSetter.h"
#include "frame/layout/CustomTransfromSetter.h"
#include "frame/layout/UIBackground.h"
#include "frame/layout/UIBackground_New.h"
#include "frame/layout/UIPivotHandler.h"
#include "frame/layout/UIPopUpScale_Proportion.h"
#include "frame/layout/UIPopup.h"
#include "frame/layout/levelLableOrientationController.h"
#include "frame/orientation/OrientationDetector.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

using engine::Vector2;
// These two names cover one portrait and one landscape value; tests that need PortraitUpsideDown
// or LandscapeRight spell them out.
constexpr auto Portrait = ScreenOrientation::Portrait;
constexpr auto Landscape = ScreenOrientation::LandscapeLeft;

// A failed check is reported at the line in this helper, not at the caller's, so look at the
// test's name and the printed values to find the call.
void ExpectVector(Vector2 actual, Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

class LayoutTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::Reset();
        // The size is in place before the detector is first asked for. The popup and background
        // tests compute their expected numbers from this 1080 x 1920.
        engine::Screen::SetSize(1080, 1920);
        OrientationDetector::Instance();
    }
    void TearDown() override {
        AppFixture::TearDown();
        // The screen is static state, so a size set by one test, such as 1920 x 1080 for the new
        // background, would otherwise still be there for the next user of the screen.
        engine::Screen::Reset();
    }

    // The detector announces a turn.
    static void Turn(ScreenOrientation orientation) {
        // The field is written before the event goes out, so a handler that reads the detector and
        // one that uses the argument see the same orientation. The screen size stays as it is; a
        // test that needs a wide screen calls SetSize itself, before the turn.
        OrientationDetector::Instance().currentOrientation = orientation;
        OrientationDetector::OnOrientationChanged.Invoke(orientation);
    }
    // A UI object with a rect transform whose component is added before it wakes, so the test can set
    // the template's values first.
    template <class T>
    T& Place(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        object.AddComponent<engine::RectTransform>();
        // This has to come before AddComponent<T>. On an active object the component would wake
        // inside that call, with its default values.
        object.SetActive(false);
        return object.AddComponent<T>();
    }
    static engine::RectTransform& RectOf(engine::Component& c) {
        // The pointer is not checked, so the component's object must have a rect transform, as
        // each one made by Place does.
        return *c.GetComponent<engine::RectTransform>();
    }
};

TEST_F(LayoutTest, AnchorSetterAlwaysSetsTheAnchors) {
    auto& setter = Place<CustomAnchorSetter>("Panel");
    setter.Anchor_min_P = {0, 0};
    setter.Anchor_max_P = {1, 0.5f};
    setter.Anchor_min_L = {0.5f, 0};
    setter.Anchor_max_L = {1, 1};
    // Differs from the rect's default position on purpose: if the position were applied without
    // its flag, the last check would find {40, 40} and not {0, 0}.
    setter.Position_L = {40, 40};
    setter.gameObject().SetActive(true);
    engine::RectTransform& rect = RectOf(setter);
    // Waking alone applies the portrait values; no turn has been announced yet.
    ExpectVector(rect.anchorMax(), {1, 0.5f});
    Turn(Landscape);
    ExpectVector(rect.anchorMin(), {0.5f, 0});
    ExpectVector(rect.anchorMax(), {1, 1});
    // Flags off: nothing else moves
    ExpectVector(rect.pivot(), {0.5f, 0.5f});
    ExpectVector(rect.anchoredPosition(), {0, 0});
}

TEST_F(LayoutTest, AnchorSetterAppliesFlaggedValues) {
    auto& setter = Place<CustomAnchorSetter>("Panel");
    setter.doUpdatePivot = setter.doUpdatePosition = setter.doUpdateSizeDelta = setter.doUpdateRotation =
        true;
    setter.Pivot_L = {0, 1};
    setter.Position_L = {25, -30};
    setter.size_L = {300, 200};
    setter.Rotation_L = {0, 0, 90};
    setter.gameObject().SetActive(true);
    // One turn applies all four flagged landscape values.
    Turn(Landscape);
    engine::RectTransform& rect = RectOf(setter);
    ExpectVector(rect.pivot(), {0, 1});
    ExpectVector(rect.anchoredPosition(), {25, -30});
    ExpectVector(rect.sizeDelta(), {300, 200});
    EXPECT_FLOAT_EQ(rect.localEulerAngles.z, 90);
    // Another screen changes a value and re-enables the setter to apply it.
    setter.Position_L = {60, 0};
    // Writing the field does not move the rect; enabling does. The detector still holds Landscape
    // from the turn above, so Position_L is the value applied and no new turn is needed.
    setter.SetEnabled(false);
    setter.SetEnabled(true);
    ExpectVector(rect.anchoredPosition(), {60, 0});
}

TEST_F(LayoutTest, DailyPuzzleMovesTheStatusContainerOnlyWithPositionsOn) {
    auto& profile = Make("UserProfile").AddComponent<UserProfile>();
    struct Case {
        GameModes mode;
        bool doUpdatePosition;
        Vector2 portrait, landscape;
    };
    // In DailyChallangeMode with the flag on, the authored {5, 5} and {7, 7} give way to fixed
    // positions. ClassicMode uses the authored ones, and with the flag off the rect stays at {0,
    // 0} even in DailyChallangeMode.
    const Case cases[] = {
        {GameModes::DailyChallangeMode, true, {0, 735}, {0, -130}},
        {GameModes::ClassicMode, true, {5, 5}, {7, 7}},
        {GameModes::DailyChallangeMode, false, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        profile.gameMode = c.mode;
        // The case before this one ended in landscape, so the orientation is put back before the
        // next setter wakes and reads it.
        Turn(Portrait);
        auto& setter = Place<CustomAnchorSetter>("StatusContainer");
        setter.doUpdatePosition = c.doUpdatePosition;
        setter.Position_P = {5, 5};
        setter.Position_L = {7, 7};
        setter.gameObject().SetActive(true);
        ExpectVector(RectOf(setter).anchoredPosition(), c.portrait);
        Turn(Landscape);
        ExpectVector(RectOf(setter).anchoredPosition(), c.landscape);
        // Destroyed at once and not at the end of the frame, so that no setter of an earlier case
        // is left to answer the next case's turns.
        engine::DestroyImmediate(setter.gameObject());
    }
}

TEST_F(LayoutTest, GridRunsHalfASecondAfterEachTurn) {
    engine::GameObject& object = Make("Grid");
    object.AddComponent<engine::RectTransform>();
    // Built by hand and not with Place, because the grid and the fitter have to be on the object
    // together with the setter before anything wakes.
    object.SetActive(false);
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    auto& fitter = object.AddComponent<engine::ContentSizeFitter>();
    auto& setter = object.AddComponent<CustomGridSetter>();
    setter.isActivContentSizeFitter = setter.doUpdateCellSize = setter.doUpdateConstraint = true;
    setter.doUpdateAxis = setter.doUpdatePadding = true;
    setter.cellSize_L = {150, 150};
    setter.spacing_L = {8, 8};
    setter.Constraint_L = CustomGridSetter::ConstraintEnum::FixedRowCount;
    setter.startAxis_L = CustomGridSetter::startAxisEnum::Horizontal;
    setter.paddingLeft_L = 12;
    object.SetActive(true);
    // Waking starts a first pass as a turn does, and 0.55 goes just past its half second.
    Advance(0.55);
    EXPECT_FALSE(grid.enabled()) << "switched off after the first pass";
    EXPECT_FALSE(fitter.enabled());

    Turn(Landscape);
    // The turn itself switches both back on and writes the landscape values; only the switching
    // off is delayed.
    EXPECT_TRUE(grid.enabled());
    EXPECT_TRUE(fitter.enabled());
    ExpectVector(grid.cellSize, {150, 150});
    ExpectVector(grid.spacing, {8, 8});
    EXPECT_EQ(grid.constraint, engine::GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid.startAxis, engine::GridLayoutGroup::Axis::Horizontal);
    EXPECT_EQ(grid.padding.left, 12);
    // Counted from the landscape turn: the portrait turn comes at 0.3, the grid is still on at
    // 0.45 and is off at 0.55, although half a second after the second turn would be 0.8. At 0.85
    // it is still off, so the second turn's call does no harm when it comes.
    Advance(0.3);
    Turn(Portrait);  // within the half second
    Advance(0.15);
    EXPECT_TRUE(grid.enabled());
    Advance(0.1);
    EXPECT_FALSE(grid.enabled()) << "the first turn's call ends the pass";
    Advance(0.3);
    EXPECT_FALSE(grid.enabled());
}

TEST_F(LayoutTest, BottomBarShowsItsRowOnlyInPortrait) {
    engine::GameObject& bar = Make("BottomContainer");
    // The setter is given no reference to this row. It is a child of the bar, and it has to exist
    // before the bar wakes, because the portrait state is applied then.
    engine::GameObject& row = engine::GameObject::Create("HorizontalContainer", &bar);
    bar.SetActive(false);
    auto& setter = bar.AddComponent<CustomTransfromSetter>();
    setter.doUpdateScale = true;
    setter.Scale_L = {0.8f, 0.8f, 1};
    bar.SetActive(true);
    EXPECT_TRUE(row.activeSelf());
    EXPECT_FLOAT_EQ(bar.transform().localScale.x, 1);
    // The other landscape value, to show that both kinds of landscape hide the row and apply
    // Scale_L.
    Turn(ScreenOrientation::LandscapeRight);
    EXPECT_FALSE(row.activeSelf());
    EXPECT_FLOAT_EQ(bar.transform().localScale.x, 0.8f);
}

TEST_F(LayoutTest, PivotHandlerFollowsExactOrientationsOnly) {
    auto& handler = Place<UIPivotHandler>("Badge");
    // A preset stands for both anchors and the pivot: TopStretch gives {0, 1} to {1, 1} with the
    // pivot at {0.5, 1}, and BottomRight puts the anchor and the pivot at {1, 0}.
    handler.portraitPivot = AnchorPreset::TopStretch;
    handler.landscapePivot = AnchorPreset::BottomRight;
    handler.gameObject().SetActive(true);
    engine::RectTransform& rect = RectOf(handler);
    ExpectVector(rect.anchorMin(), {0, 1});
    ExpectVector(rect.anchorMax(), {1, 1});
    ExpectVector(rect.pivot(), {0.5f, 1});
    Turn(Landscape);
    ExpectVector(rect.anchorMin(), {1, 0});
    ExpectVector(rect.pivot(), {1, 0});
    Turn(ScreenOrientation::PortraitUpsideDown);
    // Upside down changes nothing
    ExpectVector(rect.pivot(), {1, 0});
}

TEST_F(LayoutTest, PivotHandlerWithoutARectTransformRemovesItselfAndNeverReacts) {
    engine::GameObject& plain = Make("Plain");
    // The object is active here, so the handler wakes inside this call, finds no rect transform
    // and asks for its own removal. The presets below are set after that.
    auto& handler = plain.AddComponent<UIPivotHandler>();
    handler.portraitPivot = AnchorPreset::TopLeft;
    handler.landscapePivot = AnchorPreset::BottomRight;
    // A rectangle that arrives after the wake, while the removal is still pending, is left alone.
    engine::RectTransform& late = plain.AddComponent<engine::RectTransform>();
    late.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    late.SetPivot({0.5f, 0.5f});
    // The handler is still on the object in this frame, so what is checked here is that it never
    // began to listen, and not that it is gone.
    Turn(Landscape);
    ExpectVector(late.anchorMin(), {0.5f, 0.5f});
    ExpectVector(late.pivot(), {0.5f, 0.5f});
    // The pending removal is carried out when the frame passes.
    Step();
    EXPECT_EQ(plain.GetComponent<UIPivotHandler>(), nullptr);
    // Both orientations are announced, so that either preset would show in the rect if a listener
    // were left behind.
    Turn(Portrait);
    Turn(Landscape);
    ExpectVector(late.anchorMin(), {0.5f, 0.5f});
    ExpectVector(late.anchorMax(), {0.5f, 0.5f});
    ExpectVector(late.pivot(), {0.5f, 0.5f});
}

// The stretch crosses the axes: x offsets from the y scale and the height, y offsets from the x scale
// and the width.
TEST_F(LayoutTest, PopupStretchCrossesTheAxes) {
    auto& popup = Place<UIPopup>("Popup");
    popup.doUpdateScale = popup.doEnableStretch = true;
    popup.PortraitScale = {2, 1, 1};
    popup.LandscapeScale = {1, 1, 1};
    popup.gameObject().SetActive(true);
    engine::RectTransform& rect = RectOf(popup);
    // Portrait scale {2, 1}: x is 1 x 1920 from the y scale and the height, y is 2 x 1080 = 2160
    // from the x scale and the width. offsetMin is the same pair negated.
    ExpectVector(rect.offsetMax(), {1920, 2160});
    ExpectVector(rect.offsetMin(), {-1920, -2160});
    Turn(Landscape);
    // A scale of 1 on both axes means no stretch at all: the offsets are zero, not 1920 and 1080.
    ExpectVector(rect.offsetMax(), {0, 0});
    ExpectVector(rect.offsetMin(), {0, 0});
    // Stretch without a scale of its own: the scale the popup has decides, for any orientation value.
    popup.doUpdateScale = false;
    popup.transform().localScale = {1, 3, 1};
    Turn(ScreenOrientation::PortraitUpsideDown);
    // Scale {1, 3} gives 3 x 1920 = 5760 and 1 x 1080. The screen is still 1080 x 1920, since Turn
    // does not resize it.
    ExpectVector(rect.offsetMax(), {5760, 1080});
    ExpectVector(rect.offsetMin(), {-5760, -1080});
}

TEST_F(LayoutTest, PopupScaleProportionKeepsItsWakingScale) {
    engine::GameObject& object = Make("Popup");
    object.SetActive(false);
    // Set before the object wakes, because the scale found at that moment is the base for later
    // turns.
    object.transform().localScale = {0.9f, 0.9f, 1};
    auto& scale = object.AddComponent<UIPopUpScale_Proportion>();
    scale.doUpdateScale = true;
    scale.LandscapeMultiplier = 0.5f;
    object.SetActive(true);
    Turn(Landscape);
    // 0.9 x 0.5 = 0.45. The way back gives 0.9 again because the product is taken from the stored
    // base; taken from the current scale, it would shrink with each turn to landscape.
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 0.45f);
    Turn(Portrait);
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 0.9f);
}

TEST_F(LayoutTest, BackgroundAppliesOnlyTheLastOfTwoQuickTurns) {
    engine::GameObject& parent = Make("Menu");
    auto& parentRect = parent.AddComponent<engine::RectTransform>();
    // Two different sides, so that the result tells which one was used: 1400 in portrait and 800
    // in landscape.
    parentRect.SetSizeDelta({800, 1400});
    auto& background = Place<UIBackground>("BG", &parent);
    background.gameObject().SetActive(true);
    engine::RectTransform& rect = RectOf(background);
    // The screen's width when enabled.
    ExpectVector(rect.sizeDelta(), {1080, 1080});
    // The size taken from the parent arrives only after a short delay, which 0.2 is enough to
    // cover.
    Advance(0.2);
    ExpectVector(rect.sizeDelta(), {1400, 1400});

    // The portrait turn comes 0.1 after this one, while the landscape resize is still waiting. At
    // 0.2 that resize would have been due, and at 0.3 the portrait one has had its time as well.
    Turn(Landscape);
    Advance(0.1);
    Turn(Portrait);
    Advance(0.1);
    // The landscape resize was dropped.
    ExpectVector(rect.sizeDelta(), {1400, 1400});
    Advance(0.1);
    ExpectVector(rect.sizeDelta(), {1400, 1400});
    ExpectVector(rect.anchoredPosition(), {0, 0});
    // Left alone, the same turn does resize and move the background within 0.2. This shows that
    // the resize above was dropped and was not just late.
    Turn(Landscape);
    Advance(0.2);
    ExpectVector(rect.sizeDelta(), {800, 800});
    ExpectVector(rect.anchoredPosition(), {0, -100});
}

TEST_F(LayoutTest, NewBackgroundIsASquareOrABottomBand) {
    auto& background = Place<UIBackground_New>("BG");
    background.gameObject().SetActive(true);
    engine::RectTransform& rect = RectOf(background);
    ExpectVector(rect.sizeDelta(), {1136, 1136});
    ExpectVector(rect.anchorMin(), {0.5f, 0});
    // The new size has to be set before the turn, because the height is worked out from the screen
    // while the event is handled.
    engine::Screen::SetSize(1920, 1080);
    Turn(Landscape);
    // Unlike UIBackground this one has no delay, so the checks follow the turn directly. With the
    // anchors stretched along the bottom edge, a sizeDelta width of 0 means the full width of the
    // parent.
    ExpectVector(rect.anchorMax(), {1, 0});
    ExpectVector(rect.anchoredPosition(), {0, -180});
    ExpectVector(rect.sizeDelta(), {0, 1820});  // 1920 / 1080 x 1024, cut to a whole number
}

TEST_F(LayoutTest, LevelLabelIsCentredOnlyUpright) {
    engine::GameObject& label = Make("LevelText");
    label.AddComponent<engine::RectTransform>();
    auto& text = label.AddComponent<engine::Text>();
    // The label is active, so the controller wakes inside this call and sets the alignment. The
    // Text has to be on the object by then.
    label.AddComponent<levelLableOrientationController>();
    EXPECT_EQ(text.alignment, engine::TextAnchor::MiddleCenter);
    Turn(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(text.alignment, engine::TextAnchor::MiddleLeft);
    // Upside down counts as portrait here, whereas UIPivotHandler ignores it.
    Turn(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(text.alignment, engine::TextAnchor::MiddleCenter);
}

}  // namespace
}  // namespace game::testing
