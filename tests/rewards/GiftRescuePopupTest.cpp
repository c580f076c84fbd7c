// The gift rescue popup: the box of the tier being filled, the offers it shows by mode and video, the
// coin price, and the back key that goes on as continue until a choice was made.

#include <gtest/gtest.h>

#include <string>

#include "GiftFixture.h"
#include "ads/AdMobController.h"
#include "base/Screen.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Image.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "rewards/gift/GiftArt.h"
#include "rewards/gift/GiftRescuePopup.h"

namespace game::testing {
namespace {

using engine::GameObject;

class GiftRescuePopupTest : public GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        // What follows the rescue is the level-complete popup; a plain screen of that name stands in
        // for it, with no board under it.
        engine::Templates::Register("LevelCompletedPopup",
                                    [](GameObject& root) { root.AddComponent<Screen>(); });
    }
    // The bar fill and the mode go into the profile before the popup is spawned, so it finds them
    // from its first frame.
    GiftRescuePopup& OpenRescue(float bar, GameModes mode = GameModes::ClassicMode) {
        profile().SetGiftBarFill(bar);
        profile().gameMode = mode;
        Step();
        GiftRescuePopup& popup = *Open("GiftRescuePopup").GetComponent<GiftRescuePopup>();
        Advance(2.5);  // the box has grown in and the buttons have scaled up
        return popup;
    }
    // UpdateTotalCoin takes a difference, not a balance: with 120 coins held and 49 wanted, it is
    // called with -71.
    void SetCoins(int coins) {
        ASSERT_TRUE(profile().UpdateTotalCoin(coins - profile().GetTotalCoin(), CoinType::freeCoins, false));
    }
    static bool Shown(const GiftRescuePopup::Obj& button) { return button && button->activeSelf(); }
};

TEST_F(GiftRescuePopupTest, TheBoxShowsTheTierBeingFilled) {
    // One fill for each look from 0 to 2; the exact thresholds between the tiers are not pinned
    // down here.
    const std::pair<float, int> cases[] = {{0.1f, 0}, {0.5f, 1}, {0.8f, 2}};
    for (const auto& [bar, look] : cases) {
        SCOPED_TRACE(bar);
        GiftRescuePopup& popup = OpenRescue(bar);
        EXPECT_EQ(popup.shownLook(), look);
        EXPECT_EQ(popup.gift_transform->sprite.get(), GiftArt::BoxPicture(look));
        // No button closes the popup in this loop, so the object is destroyed and its stack entry
        // popped by hand, with a frame in between before another popup of the same name opens.
        engine::Destroy(popup.gameObject());
        StackManager::Instance()->PopScreeen();
        Step();
    }
}

TEST_F(GiftRescuePopupTest, OffersFollowTheVideoAndOnlyContinueOutsideTheClassicMode) {
    const struct {
        const char* name;
        GameModes mode;
        bool video, videoShown, coinsShown;
    } cases[] = {
        {"classic with a video", GameModes::ClassicMode, true, true, false},
        {"classic without", GameModes::ClassicMode, false, false, true},
        {"enemy with a video", GameModes::EnemyMode, true, false, false},
        {"hard without", GameModes::HardMode, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VideoReady(c.video);
        GiftRescuePopup& popup = OpenRescue(0.5f, c.mode);
        // The order is fixed: 0 is the video offer, 1 the coin offer and 2 continue. ASSERT stops
        // the test on a shorter list, which the indexing below would overrun.
        ASSERT_EQ(popup.butttons.size(), 3u);
        EXPECT_EQ(Shown(popup.butttons[0]), c.videoShown);
        EXPECT_EQ(Shown(popup.butttons[1]), c.coinsShown);
        EXPECT_TRUE(Shown(popup.butttons[2])) << "continue is always offered";
        // An active button could still be growing, so its scale is checked too: after the wait in
        // OpenRescue it has to be at full size.
        EXPECT_FLOAT_EQ(engine::Vector3(popup.butttons[2]->transform().localScale).x, 1);
        engine::Destroy(popup.gameObject());
        StackManager::Instance()->PopScreeen();
        Step();
    }
}

TEST_F(GiftRescuePopupTest, FortyNineCoinsBuyNothingAndTheBackKeyThenGoesOnAsContinue) {
    VideoReady(false);
    // One coin short of the price of 50, so the purchase has to be refused with the balance
    // untouched.
    SetCoins(49);
    GiftRescuePopup& popup = OpenRescue(0.5f);
    popup.OnPlayOnButtonPressed();
    Advance(1);
    EXPECT_EQ(profile().GetTotalCoin(), 49);
    EXPECT_EQ(Top(), "GiftRescuePopup") << "the popup stays";
    // A refused purchase must not count as a choice. If the flag were set here, the back key below
    // would merely close the popup and the player would never reach the level-complete popup.
    EXPECT_FALSE(popup.isButtonClicked);

    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(1);
    EXPECT_EQ(Top(), "LevelCompletedPopup") << "the back key before a choice acts as continue";
    EXPECT_EQ(GameObject::Find("GiftRescuePopup"), nullptr);
    EXPECT_EQ(profile().GetTotalCoin(), 49);
}

TEST_F(GiftRescuePopupTest, FiftyCoinsKeepTheGiftAndTheBackKeyAfterTheChoiceOnlyCloses) {
    VideoReady(false);
    SetCoins(50);
    GiftRescuePopup& popup = OpenRescue(0.5f);
    popup.OnPlayOnButtonPressed();
    EXPECT_TRUE(popup.isButtonClicked) << "the choice counts from the tap";
    // Asked of the popup directly and not through the stack, so only its answer is tested and
    // nothing is closed by it. The purchase already under way then brings up the next popup by
    // itself.
    EXPECT_TRUE(popup.OnBackButton()) << "after a choice the stack may simply close the popup";
    EXPECT_EQ(Top(), "GiftRescuePopup") << "answering opened nothing";
    Advance(1);
    EXPECT_EQ(profile().GetTotalCoin(), 0);
    EXPECT_EQ(Top(), "LevelCompletedPopup");
    EXPECT_EQ(GameObject::Find("GiftRescuePopup"), nullptr);
}

TEST_F(GiftRescuePopupTest, AWatchedVideoLeadsToTheLevelCompletePopupOnce) {
    VideoReady(true);
    SetCoins(10);
    GiftRescuePopup& popup = OpenRescue(0.2f);
    popup.OnGetItFreeButtonPressed();
    Advance(0.3);
    EXPECT_FALSE(InputController::canInput()) << "the video holds input";
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::GiftBarRewardPopup);  // another screen's video
    Advance(2);
    ASSERT_EQ(Top(), "LevelCompletedPopup");
    EXPECT_EQ(profile().GetTotalCoin(), 10) << "the video costs nothing";
    // A single entry shows two things: the rescue popup has left the stack, and the other screen's
    // completion did not push a second level-complete popup.
    EXPECT_EQ(StackManager::Instance()->GameWindowStack.size(), 1u) << "one level-complete popup";
}

}  // namespace
}  // namespace game::testing
