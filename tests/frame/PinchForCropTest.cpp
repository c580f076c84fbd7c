// The crop view: pinch and wheel zoom within the limits, about the pinch point, with panning blocked
// until the last finger lifts, and an ease that finishes after the fingers are gone.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/platform/Screen.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/crop/PinchForCrop.h"

namespace game {
namespace {

using engine::Vector2;

// The window is 600 px square and the 400 px view sits in its middle, covering 100 to 500 on both
// axes with its centre at (300, 300). The photo has the same size and fills the view exactly at
// zoom 1. The tests inject pointer events and then step, since input takes effect in the next
// frame.
class PinchForCropTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetSize(600, 600);
        engine::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::GraphicRaycaster>();

        engine::GameObject& view = engine::GameObject::Create("CropView", &canvas);
        auto& viewRect = view.AddComponent<engine::RectTransform>();
        viewRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        viewRect.SetSizeDelta({400, 400});
        view.AddComponent<engine::Image>();
        view.AddComponent<engine::Mask>();

        engine::GameObject& photo = engine::GameObject::Create("Photo", &view);
        auto& photoRect = photo.AddComponent<engine::RectTransform>();
        photoRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        photoRect.SetSizeDelta({400, 400});
        photo.AddComponent<engine::Image>().color = engine::Color::FromRgba8(200, 120, 60);

        crop_ = &view.AddComponent<PinchForCrop>();
        // The component is added first, but both rects are assigned before the first Step() runs
        // it.
        crop_->content = &photoRect;
        crop_->viewport = &viewRect;
        photo_ = &photoRect;
        Step();
    }
    engine::EventSystem& events() { return engine::EventSystem::Get(); }
    // The scale on screen, which eases towards `_currentZoom`; the two differ until the ease is
    // done.
    float Scale() const { return photo_->localScale.x; }
    // Two fingers down at `a` and `b`, then moved to `a2` and `b2`.
    void Pinch(Vector2 a, Vector2 b, Vector2 a2, Vector2 b2) {
        events().InjectPointerDown(a, 0);
        events().InjectPointerDown(b, 1);
        // The fingers need a frame at their starting places, so that the distance between `a` and
        // `b` becomes the base of the zoom ratio.
        Step();
        events().InjectPointerMove(a2, 0);
        events().InjectPointerMove(b2, 1);
        Step();
    }
    void LiftBoth(Vector2 a, Vector2 b) {
        events().InjectPointerUp(a, 0);
        events().InjectPointerUp(b, 1);
        Step();
    }

    PinchForCrop* crop_ = nullptr;
    engine::RectTransform* photo_ = nullptr;
};

TEST_F(PinchForCropTest, PinchTargetsTheFingersRatioAndTheEaseFinishesAfterLifting) {
    // The distance between the fingers grows from 100 to 200 px, a ratio of 2, so the target zoom
    // goes from 1 to 2.
    Pinch({250, 300}, {350, 300}, {200, 300}, {400, 300});
    EXPECT_NEAR(crop_->_currentZoom, 2.0f, 0.02f);
    EXPECT_TRUE(crop_->blockPan);
    LiftBoth({200, 300}, {400, 300});
    EXPECT_LT(Scale(), 1.9f);  // lifted early, not there yet
    // No finger is down any more, so the ease has to run on by itself until the scale equals the
    // target.
    Advance(1.0);
    EXPECT_FLOAT_EQ(Scale(), crop_->_currentZoom);
    EXPECT_FALSE(crop_->blockPan);
}

TEST_F(PinchForCropTest, PinchStopsAtTheLimits) {
    // From 20 to 400 px is a ratio of 20, far above the upper limit, so the zoom stops at 2.5.
    Pinch({290, 300}, {310, 300}, {100, 300}, {500, 300});
    EXPECT_FLOAT_EQ(crop_->_currentZoom, 2.5f);
    LiftBoth({100, 300}, {500, 300});
    // From 400 to 20 px is a ratio of 0.05. Starting from 2.5 that would be 0.125, so the zoom
    // stops at the lower limit of 1.
    Pinch({100, 300}, {500, 300}, {290, 300}, {310, 300});
    EXPECT_FLOAT_EQ(crop_->_currentZoom, 1.0f);
}

TEST_F(PinchForCropTest, LiftingOneFingerKeepsPanningBlockedUntilTheLast) {
    Pinch({250, 300}, {350, 300}, {240, 300}, {360, 300});
    // One lifted finger ends the pinch but not the pan block; otherwise the finger still down
    // would drag the photo at once.
    events().InjectPointerUp({360, 300}, 1);
    Step();
    EXPECT_FALSE(crop_->_isPinching);
    EXPECT_TRUE(crop_->blockPan);
    const Vector2 before = photo_->anchoredPosition();
    events().InjectPointerMove({300, 200}, 0);  // a drag of the remaining finger is dropped
    Step();
    EXPECT_EQ(photo_->anchoredPosition(), before);
    events().InjectPointerUp({300, 200}, 0);
    Step();
    EXPECT_FALSE(crop_->blockPan);
}

TEST_F(PinchForCropTest, MovingThePivotLeavesThePhotoWhereItIs) {
    // The photo is scaled so that the correction has to allow for it. Changing only the pivot
    // would shift the photo, so SetPivot() must move the position to make up for it and keep the
    // corners in place.
    photo_->localScale = engine::Vector3::one() * 1.7f;
    const auto before = photo_->GetWorldCorners();
    PinchForCrop::SetPivot(photo_, {0.2f, 0.9f});
    const auto after = photo_->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 0.01f);
        EXPECT_NEAR(after[i].y, before[i].y, 0.01f);
    }
    PinchForCrop::SetPivot(nullptr, {0, 0});  // nothing happens
}

TEST_F(PinchForCropTest, WheelZoomsAboutThePointerWithinTheLimits) {
    events().InjectPointerMove({400, 400});
    // A scroll of 0.5 takes the zoom from 1 to 1.5.
    events().InjectScroll({400, 400}, {0, 0.5f});
    Step();
    EXPECT_FLOAT_EQ(crop_->_currentZoom, 1.5f);
    // The pivot went to the pointer: (400, 400) is 100 px right and up of the photo's centre.
    EXPECT_NEAR(photo_->pivot().x, 0.75f, 0.01f);
    // On both axes the pivot is 0.5 + 100/400 = 0.75, the photo being 400 px wide and high at zoom
    // 1.
    EXPECT_NEAR(photo_->pivot().y, 0.75f, 0.01f);
    Advance(1.0);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    // Four more scrolls of 1 ask for far more than the limit allows, so the zoom stays at 2.5.
    for (int i = 0; i < 4; ++i) {
        events().InjectScroll({400, 400}, {0, 1});
        Step();
    }
    EXPECT_FLOAT_EQ(crop_->_currentZoom, 2.5f);
    // Scroll positions stay within the ends however the zoom moved the photo.
    const Vector2 position = crop_->normalizedPosition();
    EXPECT_GE(position.x, 0);
    EXPECT_LE(position.x, 1);
}

}  // namespace
}  // namespace game
