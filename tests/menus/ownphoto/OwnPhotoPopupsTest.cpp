// The own-photo popups: the zoom a photo starts at, the captured picture's size, quarter turns and
// mirroring, the zoom hint's first showing, and Done through the final popup onto the board.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../MenuFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/crop/PinchForCrop.h"
#include "frame/orientation/ScreenManager.h"
#include "frame/stack/StackManager.h"
#include "menus/ownphoto/OwnPuzzleCropPopup.h"
#include "menus/ownphoto/OwnPuzzleFinalPopup.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

using Crop = OwnPuzzleCropPopup;

// The expected factors follow from a frame of 544 by 660: 660 / 500 = 1.32 for the first photo and
// 544 / 400 = 1.36 for the second. The 300 by 600 photo gets 660 / 600 = 1.1 even though its width
// then reaches just 330. A photo that already fills the frame stays at 1.
TEST(OwnPhotoRulesTest, StartingZoom) {
    const struct {
        int width, height;
        float zoom;
    } cases[] = {
        {400, 500, 1.32f},                     // too short: the height decides
        {400, 800, 1.36f},                     // tall enough but too narrow: the width decides
        {1000, 1000, 1.0f}, {300, 600, 1.1f},  // both too small: only the height is looked at
        {544, 660, 1.0f},   {543, 660, 544.0f / 543},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Crop::StartingZoom(c.width, c.height), c.zoom) << c.width << "x" << c.height;
}

// The frame's 544 by 660 canvas units are scaled to screen pixels on each axis separately. With a
// canvas 720 wide on a screen of 1080, the width is 544 * 1080 / 720 = 816. In the last case 660 *
// 1000 / 1136 is about 580.99, which becomes 580.
TEST(OwnPhotoRulesTest, CaptureSize) {
    EXPECT_EQ(Crop::CaptureSize(1080, 2000, {1080, 2000}), (engine::Vector2Int{544, 660}));
    EXPECT_EQ(Crop::CaptureSize(1080, 2000, {720, 2000}), (engine::Vector2Int{816, 660}));
    EXPECT_EQ(Crop::CaptureSize(1000, 1000, {640, 1136}),
              (engine::Vector2Int{850, 580}));  // cut, not rounded
}

class OwnPhotoPopupsTest : public MenuFixture {
protected:
    // The popup gets its photo through the profile, so the texture is set before the popup is
    // spawned. The bitmap is one flat colour, which lets the capture test recognise it at a single
    // pixel.
    Crop& OpenCrop(int width, int height) {
        Profile().ownPuzzleTexture =
            std::make_shared<engine::Bitmap>(width, height, engine::Rgba8{200, 60, 40, 255});
        StackManager::Instance()->SpawnUIScreen("OwnPuzzleCropPopup", false, true);
        Advance(1);
        EXPECT_EQ(Top(), "OwnPuzzleCropPopup");
        return *Find("Canvas/OwnPuzzleCropPopup")->GetComponent<Crop>();
    }
    // Looks the component up afresh on each call, so it needs the crop popup to be open.
    PinchForCrop& Pinch() const {
        return *Find("Canvas/OwnPuzzleCropPopup/MainContent/Frame/PhotoHolder")->GetComponent<PinchForCrop>();
    }
};

// A photo 500 high needs 660 / 500 = 1.32 to fill the frame. The lower limit equals the starting
// zoom, so pinching cannot shrink the photo below the frame.
TEST_F(OwnPhotoPopupsTest, OpeningZoomsTheSmallPhotoToTheFrameAndNoFurtherOut) {
    Crop& crop = OpenCrop(400, 500);
    EXPECT_FLOAT_EQ(Pinch()._minZoom, 1.32f);
    EXPECT_FLOAT_EQ(Pinch()._currentZoom, 1.32f);
    // The zoom sits on the child's scale, while turns and mirroring act on operationTrans itself,
    // so neither overwrites the other. The picture's own size stays at its pixel size.
    EXPECT_FLOAT_EQ(static_cast<float>(crop.operationTrans->GetChild(0)->localScale.x), 1.32f);
    EXPECT_EQ(crop.displayTexture->GetComponent<engine::RectTransform>()->sizeDelta(),
              (engine::Vector2{400, 500}));
}

TEST_F(OwnPhotoPopupsTest, FourTurnsAndTwoMirrorsRestoreThePhoto) {
    Crop& crop = OpenCrop(1000, 1000);
    for (int turn = 1; turn <= 4; ++turn) {
        crop.OnRotateButtonPressed();
        Advance(0.8);
        const float z = static_cast<engine::Vector3>(crop.operationTrans->localEulerAngles).z;
        // After the fourth turn the angle may read as 360 or as 0; taking both sides modulo 360
        // makes these equal.
        EXPECT_FLOAT_EQ(std::fmod(z, 360.0f), std::fmod(90.0f * turn, 360.0f)) << turn;
    }
    crop.OnFlipButtonPressed();
    Advance(0.8);
    EXPECT_FLOAT_EQ(static_cast<float>(crop.operationTrans->localScale.x), -1);
    crop.OnFlipButtonPressed();
    Advance(0.8);
    EXPECT_EQ(static_cast<engine::Vector3>(crop.operationTrans->localScale), engine::Vector3::one());
}

TEST_F(OwnPhotoPopupsTest, TheZoomHintShowsUntilACropActionDismissesIt) {
    Crop& crop = OpenCrop(1000, 1000);
    EXPECT_TRUE(crop.helpObj->activeSelf());
    crop.OnFlipButtonPressed();
    EXPECT_FALSE(crop.helpObj->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(Crop::kHelpKey, 0), 1);
    crop.OnCloseButtonPressed();
    // The first popup must be gone before the next opens, because OpenCrop finds it by its canvas
    // path and could otherwise return the old one.
    Advance(1.5);
    Crop& again = OpenCrop(1000, 1000);
    EXPECT_FALSE(again.helpObj->activeSelf());
}

TEST_F(OwnPhotoPopupsTest, DoneCapturesTheFrameAndPlayStartsTheOwnPhotoPuzzle) {
    constexpr int kWidth = 540;
    constexpr int kHeight = 960;
    engine::Screen::SetSize(kWidth, kHeight);
    auto renderer = engine::CreateSoftwareRenderer({kWidth, kHeight});
    ASSERT_NE(renderer, nullptr);
    engine::Renderer::SetMain(renderer.get());
    Crop& crop = OpenCrop(1000, 1000);
    crop.OnDoneButtonPressed();
    Advance(1.5);
    ASSERT_EQ(Top(), "OwnPuzzleFinalPopup");
    const auto* canvas = Profile().MainCanvas->GetComponent<engine::RectTransform>();
    // The expected size is worked out from the live screen and canvas, by the rule that
    // CaptureSize checks above with fixed numbers.
    const engine::Vector2Int expected = Crop::CaptureSize(
        ScreenManager::GetScreenWidth(true), ScreenManager::GetScreenHeight(true), canvas->rect().size());
    // The profile's texture now has to be the capture. Its size tells it apart from the 1000 by
    // 1000 photo that was put there at the start.
    ASSERT_NE(Profile().ownPuzzleTexture, nullptr);
    EXPECT_EQ(Profile().ownPuzzleTexture->width(), expected.x);
    EXPECT_EQ(Profile().ownPuzzleTexture->height(), expected.y);
    // What the frame showed: the photo's colour in the middle of the capture.
    EXPECT_EQ(Profile().ownPuzzleTexture->At(expected.x / 2, expected.y / 2),
              (engine::Rgba8{200, 60, 40, 255}));

    Find("Canvas/OwnPuzzleFinalPopup")->GetComponent<OwnPuzzleFinalPopup>()->OnPlayButtonPressed();
    Advance(3);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(Profile().gameType, GameType::OwnPuzzleMode);
    EXPECT_EQ(Find("Canvas/OwnPuzzleFinalPopup"), nullptr);
    engine::Renderer::SetMain(nullptr);
}

}  // namespace
}  // namespace game::testing
