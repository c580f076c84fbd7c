// The picture peek: its A/B layouts, the coin and video offers, what each pays, and its closing.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "HudFixture.h"
#include "ads/AdMobController.h"
#include "engine/device/Device.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/BoostScreen.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

// Exercises the picture peek from its pure rules up to whole visits to the screen. Two table tests
// check the layout choice and the texture cut on their own. The fixture tests then open a level,
// set remote values, spawn BoostScreen on the screen stack and press its buttons by path. A peek
// is reached either by coins or by a completed video of the BoostPopup placement, and when its
// display time is over the board is on top again. The static AdMobController flags are shared
// between tests, so the fixture puts them back.
TEST(BoostLayout, TheAbValuePicksTheGroupAndOddValuesReadAsTheFirstGroupAlone) {
    const struct {
        int ab, group;
        bool second;
    } cases[] = {{1, 1, false}, {2, 1, true}, {3, 3, false}, {0, 1, false}, {4, 1, false}, {-3, 1, false}};
    for (const auto& c : cases) {
        const BoostLayout layout = BoostLayoutFor(c.ab);
        EXPECT_EQ(layout.group, c.group) << c.ab;
        EXPECT_EQ(layout.secondOption, c.second) << c.ab;
    }
}

TEST(BoostLayout, ThePictureCoversTheScreenAndIsCutEvenly) {
    // The first two numbers are width-to-height ratios of the texture and of the area. A texture
    // of ratio 2 on an area of ratio 1 keeps 1/2 of its width, so 0.25 is cut from each side;
    // ratio 0.5 does the same to the height. An area ratio of 0 gives the whole texture instead of
    // a division by zero.
    const struct {
        float texture, area;
        engine::Rect uv;
    } cases[] = {{1, 1, {0, 0, 1, 1}},
                 {2, 1, {0.25f, 0, 0.5f, 1}},
                 {0.5f, 1, {0, 0.25f, 1, 0.5f}},
                 {1, 0, {0, 0, 1, 1}}};
    for (const auto& c : cases) {
        const engine::Rect uv = BoostScreen::CoverUv(c.texture, c.area);
        EXPECT_FLOAT_EQ(uv.x, c.uv.x) << c.texture << " on " << c.area;
        EXPECT_FLOAT_EQ(uv.y, c.uv.y) << c.texture << " on " << c.area;
        EXPECT_FLOAT_EQ(uv.width, c.uv.width) << c.texture << " on " << c.area;
        EXPECT_FLOAT_EQ(uv.height, c.uv.height) << c.texture << " on " << c.area;
    }
}

class BoostScreenTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        config_ = &Make("RemoteConfig").AddComponent<RemoteConfig>();
        game::testing::StartVideoAds();
        Step();
    }
    // The two flags are static and would carry over into the next test, so they are set back here
    // even when a test stopped halfway.
    void TearDown() override {
        AdMobController::videoFill = true;
        AdMobController::videoFails = false;
        HudFixture::TearDown();
    }
    // Gives the live data, so a test can change a value between two openings. Call it only after
    // SetUp, as config_ is null until then.
    RemoteConfigData& Config() { return config_->remoteConfigData; }

    // A board with a picture level's picture, and the player's coins.
    Gameplay& BoardWithPicture(int coins) {
        Gameplay& board = OpenLevel();
        board.selectedImageBg = picture;
        // UpdateTotalCoin takes a change and not a total, so the wanted amount is passed as a
        // difference: with 250 coins held and 100 wanted, the call gets -150.
        profile().UpdateTotalCoin(coins - profile().GetTotalCoin(), CoinType::freeCoins, false);
        return board;
    }
    BoostScreen& Open() {
        StackManager::Instance()->SpawnUIScreen("BoostScreen", false, true);
        // The time lets the screen finish opening before a test presses anything. The next line
        // reads the top of the stack, so it relies on nothing else having opened above.
        Advance(0.6);
        return *StackManager::Instance()->PeekScreen()->GetComponent<BoostScreen>();
    }
    // Invokes the click handler directly, which would work on a hidden button too; the active
    // check keeps a test from pressing something the player could not see. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    void Tap(BoostScreen& screen, const char* path) {
        engine::GameObject* button = screen.gameObject().FindChild(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->activeInHierarchy()) << path;
        button->GetComponent<engine::Button>()->onClick.Invoke();
        Advance(0.3);
    }
    void LetInputBack() { Advance(1); }

    // Held by the fixture as well as by the board, so tests can compare the shown texture by
    // pointer and can clear the board's reference without destroying the bitmap.
    std::shared_ptr<engine::Bitmap> picture =
        std::make_shared<engine::Bitmap>(40, 20, engine::Rgba8{200, 40, 40, 255});

private:
    RemoteConfig* config_ = nullptr;
};

TEST_F(BoostScreenTest, EachAbValueShowsItsGroupAndItsOptions) {
    BoardWithPicture(0);
    const struct {
        int ab, group;
        bool firstGroupVideo;
    } cases[] = {{1, 1, false}, {2, 1, true}, {3, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ab);
        Config().BoostScreen_ABValue = c.ab;
        BoostScreen& screen = Open();
        // All three groups are looked at for each value, so a group left on beside the right one
        // fails too. None of these values may show group 2.
        for (int group = 1; group <= 3; ++group) {
            engine::GameObject* g =
                screen.gameObject().FindChild("MainContent/OptionGroup" + std::to_string(group));
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->activeSelf(), group == c.group) << group;
        }
        // activeSelf reads the button's own flag whatever its parent does, so this also holds for
        // value 3, where the whole first group is hidden.
        EXPECT_EQ(screen.gameObject().FindChild("MainContent/OptionGroup1/btnVideo")->activeSelf(),
                  c.firstGroupVideo);
        EXPECT_FALSE(screen.gameObject().FindChild("ImageDisplay")->activeSelf());
        // Closes the screen so that the next value starts from the board with a newly spawned
        // screen.
        StackManager::Instance()->OnBackButtonPressed(true);
        Advance(1);
        EXPECT_EQ(Top(), "Gameplay");
    }
}

TEST_F(BoostScreenTest, CoinsBuyAPeekOfThePictureUnderTheBoardForTheDisplayTimeAndThenItCloses) {
    Config().BoostScreen_CoinValue = 60;
    Config().BoostScreen_ImageDisplayTime = 3;
    Gameplay& board = BoardWithPicture(100);
    BoostScreen& screen = Open();
    EXPECT_TRUE(board.pause.isBoostAvailable);
    EXPECT_EQ(screen.coinValueTexts.front()->text.get(), "60");

    Tap(screen, "MainContent/OptionGroup1/btnCoin");
    EXPECT_EQ(profile().GetTotalCoin(), 40);
    ASSERT_TRUE(screen.isPeeking());
    EXPECT_FALSE(screen.gameObject().FindChild("MainContent")->activeSelf());
    EXPECT_TRUE(screen.gameObject().FindChild("ImageDisplay")->activeSelf());
    EXPECT_EQ(screen.PictureImage->texture.get(), picture);
    // The last entry of BoardCopy is compared with the board image in texture and size, because
    // the picture has to line up with the walls drawn over it.
    const engine::RawImage& walls = *screen.BoardCopy.back();
    EXPECT_TRUE(walls.gameObject().activeSelf());
    EXPECT_EQ(walls.texture.get(), board.BoardImage->texture.get()) << "the copy shows the board as drawn";
    EXPECT_EQ(walls.rectTransform().sizeDelta(), board.BoardImage->rectTransform().sizeDelta());

    // Tap already used 0.3 s, so this reaches 2.7 s of the 3 s display time; the further second
    // passes its end.
    Advance(2.4);
    EXPECT_EQ(Top(), "BoostScreen");
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_FALSE(board.pause.isBoostAvailable);
    EXPECT_EQ(profile().GetTotalCoin(), 40) << "one peek, paid once";
}

TEST_F(BoostScreenTest, TooFewCoinsOrNoPictureSpendNothingAndTheOffersStay) {
    Config().BoostScreen_CoinValue = 75;
    // One coin short of the price of 75, the closest amount that must still be refused.
    Gameplay& board = BoardWithPicture(74);
    BoostScreen& screen = Open();
    Tap(screen, "MainContent/OptionGroup1/btnCoin");
    EXPECT_EQ(profile().GetTotalCoin(), 74);
    EXPECT_FALSE(screen.isPeeking());
    EXPECT_TRUE(screen.gameObject().FindChild("MainContent")->activeSelf());

    profile().UpdateTotalCoin(100, CoinType::freeCoins, false);
    // The player now holds 174 coins and could pay, so only the missing picture can stop the
    // purchase.
    board.selectedImageBg.reset();
    LetInputBack();
    Tap(screen, "MainContent/OptionGroup1/btnCoin");
    EXPECT_EQ(profile().GetTotalCoin(), 174) << "nothing to uncover, nothing taken";
    EXPECT_FALSE(screen.isPeeking());
    EXPECT_EQ(Top(), "BoostScreen");
}

TEST_F(BoostScreenTest, AFinishedBoostVideoPaysOnePeekAndOtherPlacementsOrAFailurePayNothing) {
    Config().BoostScreen_ABValue = 3;
    Config().BoostScreen_ImageDisplayTime = 2;
    // Plenty of coins are held, so a charge made by mistake on the video path would show in the
    // total.
    Gameplay& board = BoardWithPicture(500);
    BoostScreen& screen = Open();

    // A boost video this screen did not ask for pays nothing.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::BoostPopup);
    Advance(0.5);
    EXPECT_FALSE(screen.isPeeking());

    AdMobController::videoFails = true;
    Tap(screen, "MainContent/OptionGroup3/btnVideo");
    Advance(0.5);  // the answer comes 0.3 s after the video closed
    EXPECT_FALSE(screen.isPeeking());
    // A failed video must clear this flag as a finished one does, or the board would go on acting
    // as if a video were playing.
    EXPECT_FALSE(board.pause.IsVideoWatching);

    AdMobController::videoFails = false;
    LetInputBack();  // and the next video is loaded 1 s after it
    Tap(screen, "MainContent/OptionGroup3/btnVideo");
    Advance(0.5);
    EXPECT_TRUE(screen.isPeeking());
    EXPECT_FALSE(board.pause.IsVideoWatching);
    EXPECT_EQ(profile().GetTotalCoin(), 500) << "the video is the price";
    Advance(2.5);
    EXPECT_EQ(Top(), "Gameplay");
}

TEST_F(BoostScreenTest, WithoutAConnectionOrAVideoTheVideoOfferOpensItsNoticeAndOnlyItsOwnVideoPays) {
    Config().BoostScreen_ABValue = 2;
    BoardWithPicture(0);
    BoostScreen& screen = Open();
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    Tap(screen, "MainContent/OptionGroup1/btnVideo");
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);

    // Ends the forced offline state, so the next tap gets past the connection check and meets the
    // missing video instead.
    engine::Device::SetReachability(std::nullopt);
    game::testing::SetVideoReady(false);
    Tap(screen, "MainContent/OptionGroup1/btnVideo");
    EXPECT_EQ(Top(), "WatchMoreVideosPopup");
    EXPECT_FALSE(screen.isPeeking());

    // The waiting popup may still play a video for this offer; another offer's video pays nothing.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelCompletedPopup);
    Advance(0.5);
    EXPECT_FALSE(screen.isPeeking());
    // The same event paid nothing in the test above, where no offer had been tapped. Here the
    // earlier tap is still waiting for its video, so the completion counts.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::BoostPopup);
    Advance(0.5);
    EXPECT_TRUE(screen.isPeeking());
}

}  // namespace
}  // namespace game::testing
