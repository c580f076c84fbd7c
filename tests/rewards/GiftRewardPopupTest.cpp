// The gift popup: the rows it lays out for one to three items and what it pays, the weekly and
// two-player gifts, the video that pays the gift three times more, the opening's timeline and the
// continue that never leaves the loading overlay up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GiftFixture.h"
#include "ads/AdMobController.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/notices/ThanksForWatchingPopup.h"
#include "profile/lives/LifeController.h"
#include "rewards/GiftRewardPopup.h"

namespace game::testing {
namespace {

using engine::GameObject;

class GiftRewardPopupTest : public GiftFixture {
protected:
    // Opens the gift of the default single-player variant paying `rewards`, and lets the box open.
    GiftRewardPopup& OpenGift(const std::string& rewards, GameModes mode = GameModes::ClassicMode) {
        // The remote text is written before the popup is spawned, because the gift is read and
        // paid as it opens.
        Remote().GiftReward_Gift1_AB = rewards;
        profile().gameMode = mode;
        // The balances are taken before the popup opens; read afterwards, they could already
        // contain the gift and the expected gains would be wrong.
        coins = profile().GetTotalCoin();
        hints = profile().GetPowerCount(GameDataType::HintPower);
        GiftRewardPopup& popup = *Open("GiftBarRewardPopup").GetComponent<GiftRewardPopup>();
        // The extra 0.05 s puts the clock just past the wait. The timeline test carries that
        // margin along in its marks at 4.05, 4.55 and 5.15 s.
        Advance(GiftRewardPopup::kOpenWait + 0.05);
        return popup;
    }
    // The shown rows in their order: name and amount.
    static std::vector<std::string> ShownRows(const GiftRewardPopup& popup) {
        std::vector<std::string> rows;
        // Rows() gives layout order, which is not the order of the names: with three items,
        // reward2 comes before reward1.
        for (GameObject* row : popup.Rows()) {
            if (!row->activeSelf()) continue;
            GameObject* text = row->FindChild("hint_value/Text");
            rows.push_back(row->name() + "=" + (text ? text->GetComponent<engine::Text>()->text.get() : "?"));
        }
        return rows;
    }
    // The opening moves each row from the list into a slot, so where a row hangs depends on how
    // far the gift has opened. Both places are searched, which lets a test call this at any moment
    // of the opening.
    static std::string RowText(const GiftRewardPopup& popup, const char* rowName) {
        for (GameObject* row : popup.Rows()) {
            if (row->name() == rowName)
                return row->FindChild("hint_value/Text")->GetComponent<engine::Text>()->text;
        }
        // Rows already in their slots.
        GameObject* row = popup.middleGiftContainer->FindChild(std::string("slot0/") + rowName);
        for (int i = 1; !row && i < 3; ++i)
            row = popup.middleGiftContainer->FindChild("slot" + std::to_string(i) + "/" + rowName);
        return row ? row->FindChild("hint_value/Text")->GetComponent<engine::Text>()->text.get() : "<no row>";
    }
    // Looks at the whole parent chain, so a button that is active itself but sits under a hidden
    // parent counts as not shown.
    static bool Shown(const GiftRewardPopup::Obj& object) { return object && object->activeInHierarchy(); }
    LifeController& Lives(int held) {
        auto& lives = Make("LifeController").AddComponent<LifeController>();
        // The new controller gets a frame first, so that whatever it does on starting comes before
        // the count is set.
        Step();
        lives.livesCount(held);
        return lives;
    }

    // The balances from just before the latest gift was opened. Every call of OpenGift moves them,
    // so expected gains are relative to the current popup and not to the start of the test.
    int coins = 0, hints = 0;
};

TEST_F(GiftRewardPopupTest, RowsFollowTheItemCountAndEveryItemIsPaidAtOnce) {
    LifeController& lives = Lives(3);
    // The number of items picks the rows: one item uses reward2, two use reward0 and reward1,
    // three use reward0, reward2 and reward1 in that order. Energy_5 on top of 3 lives ends at 5
    // and not 8 because of the maximum. Gem is an unknown kind and is paid as coins, so Gem_5 with
    // Coin_1 brings 6.
    const struct {
        const char* rewards;
        std::vector<std::string> rows;
        int coins, hints, lives;
    } cases[] = {
        {"Coin_100", {"reward2=100"}, 100, 0, 3},
        {"Coin_100,HintPower_2", {"reward0=100", "reward1=2"}, 100, 2, 3},
        {"Coin_100,HintPower_2,Energy_5", {"reward0=100", "reward2=2", "reward1=5"}, 100, 2, 5},
        {"Energy_5", {"reward2=5"}, 0, 0, 5},
        {"Gem_5,Coin_1", {"reward0=5", "reward1=1"}, 6, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewards);
        // Set back for each case: Energy_5 leaves 5 lives behind, while the last case expects an
        // untouched 3.
        lives.livesCount(3);
        GiftRewardPopup& popup = OpenGift(c.rewards);
        EXPECT_EQ(ShownRows(popup), c.rows);
        EXPECT_EQ(profile().GetTotalCoin(), coins + c.coins);
        EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints + c.hints);
        EXPECT_EQ(lives.livesCount(), c.lives) << "lives stop at the maximum";
        EXPECT_FLOAT_EQ(profile().GetGiftBarFill(), 0);
        engine::Destroy(popup.gameObject());
        StackManager::Instance()->PopScreeen();
        Step();
    }
    // A life row shows the life on the row itself, its icon stepped aside.
    GiftRewardPopup& popup = OpenGift("Energy_5");
    GameObject* row = popup.Rows()[0];
    EXPECT_TRUE(row->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(row->GetChild(0)->activeSelf());
}

TEST_F(GiftRewardPopupTest, WeeklyAndTwoPlayerGiftsPayTheirOwnListAndEmptyTheBar) {
    LifeController& lives = Lives(2);
    const struct {
        GameModes mode;
        int look;
        bool shadow;
        int coins, hints, lives;
    } cases[] = {
        {GameModes::WeeklyChallengeMode, 3, false, 250, 2, 2},
        {GameModes::MultiplayerMode, 2, true, 200, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Filled again for each case, so the zero checked below has to come from the gift.
        profile().SetGiftBarFill(0.8f);
        lives.livesCount(2);
        // Coin_1 is the single-player list and must be ignored in these modes. If it were read by
        // mistake, the gain would be 1 coin instead of 250 or 200.
        GiftRewardPopup& popup = OpenGift("Coin_1", c.mode);
        EXPECT_EQ(popup.rewardNum, c.look);
        EXPECT_EQ(popup.isMultiplayer, c.mode == GameModes::MultiplayerMode);
        GameObject* box = popup.GiftrewardPopup->FindChild("box_parent");
        EXPECT_EQ(box->FindChild("box-bottom")->GetComponent<engine::Image>()->sprite.get(),
                  GiftArt::BoxSprites(c.look).box_bottom);
        EXPECT_EQ(box->FindChild("shadow")->activeSelf(), c.shadow);
        // The look doubles as the child index of the particle effects, so reordering those
        // children would pair a box with the wrong effect.
        EXPECT_TRUE(box->FindChild("mega_gift_particles")->GetChild(c.look)->activeSelf());
        EXPECT_EQ(profile().GetTotalCoin(), coins + c.coins);
        EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints + c.hints);
        EXPECT_EQ(lives.livesCount(), c.lives);
        EXPECT_FLOAT_EQ(profile().GetGiftBarFill(), 0) << "every gift empties the single-player bar";
        // The fallback of -1 tells a missing key from a stored zero, so this proves that the empty
        // bar was saved and not only held in the profile.
        EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("BarFill_value", -1), 0);
        EXPECT_FALSE(profile().IsFirstGiftDone());
        engine::Destroy(popup.gameObject());
        StackManager::Instance()->PopScreeen();
        Step();
    }
}

TEST_F(GiftRewardPopupTest, TheVideoPaysTheGiftThreeTimesMoreAndThanksForIt) {
    GiftRewardPopup& popup = OpenGift("Coin_100,HintPower_2");
    // Waits out the opening's input block, by which time the buttons are in place.
    Advance(GiftRewardPopup::kInputBlock);
    ASSERT_TRUE(Shown(popup.freeCoin_btn_AB));
    ASSERT_TRUE(Shown(popup.Nothanks_btn_AB));
    ASSERT_TRUE(Shown(popup.btnContinue));
    // The event is shared by all placements, so the popup has to filter it; a completion meant for
    // another screen must pay nothing and open nothing.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelCompletedPopup);
    Advance(1);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 100) << "another screen's video";
    EXPECT_EQ(Top(), "GiftBarRewardPopup");

    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::GiftBarRewardPopup);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::GiftBarRewardPopup);  // paid once
    EXPECT_FALSE(InputController::canInput()) << "input waits while the bonus is paid";
    Advance(0.6);
    // The bonus is three times the gift, added to what was already paid: 100 + 300 = 400 coins and
    // 2 + 6 = 8 hints. A second payment would show as 700 coins. The rows give the new total,
    // while the thanks popup gives the bonus alone, 300 and 6.
    EXPECT_EQ(RowText(popup, "reward0"), "400");
    EXPECT_EQ(RowText(popup, "reward1"), "8");
    EXPECT_EQ(profile().GetTotalCoin(), coins + 400);
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints + 8);
    ASSERT_EQ(Top(), "ThanksForWatchingPopup");
    const auto* thanks = StackManager::Instance()->PeekScreen()->GetComponent<ThanksForWatchingPopup>();
    EXPECT_EQ(thanks->coinValue, 300);
    EXPECT_EQ(thanks->powerValue, 6);
    EXPECT_FALSE(Shown(popup.freeCoin_btn_AB));
    EXPECT_FALSE(Shown(popup.Nothanks_btn_AB));
    EXPECT_TRUE(Shown(popup.btnContinue));
}

TEST_F(GiftRewardPopupTest, TheVideoMultipliesTheSumOfTwoCoinItemsButNotLivesOrOtherKinds) {
    Lives(1);
    GiftRewardPopup& popup = OpenGift("Coin_100,Coin_50,Energy_2");
    Advance(GiftRewardPopup::kInputBlock);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::GiftBarRewardPopup);
    Advance(0.6);
    // Both coin items count: 100 + 50 = 150 were paid at the opening and the bonus adds 450, which
    // makes 600. Each row is still multiplied by itself, 100 to 400 and 50 to 200, with the second
    // item in reward2 because three items are laid out as 0, 2, 1. Energy_2 stays at 2, so the
    // lives go from 1 to 3.
    EXPECT_EQ(profile().GetTotalCoin(), coins + 4 * 150);
    EXPECT_EQ(RowText(popup, "reward0"), "400");
    EXPECT_EQ(RowText(popup, "reward2"), "200");
    EXPECT_EQ(RowText(popup, "reward1"), "2") << "lives are not multiplied";
    EXPECT_EQ(StackManager::Instance()->PeekScreen()->GetComponent<ThanksForWatchingPopup>()->coinValue, 450);
    EXPECT_EQ(LifeController::instance()->livesCount(), 3);

    // The thanks popup lies on top of the gift and has to go first, since PopScreeen takes the top
    // entry.
    StackManager::Instance()->CloseScreen(*StackManager::Instance()->PeekScreen());
    engine::Destroy(popup.gameObject());
    StackManager::Instance()->PopScreeen();
    Step();
    GiftRewardPopup& other = OpenGift("Gem_5");
    Advance(GiftRewardPopup::kInputBlock);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::GiftBarRewardPopup);
    Advance(0.6);
    // With the bonus the gain would have been 20. The kind is judged as written for the video,
    // even though the gift itself was paid as coins.
    EXPECT_EQ(profile().GetTotalCoin(), coins + 5) << "an unknown kind is paid as coins, once";
    EXPECT_EQ(RowText(other, "reward2"), "5");
}

TEST_F(GiftRewardPopupTest, TheOpeningDropsTheRowsInThenBringsTheButtonsAndTheCoinsFly) {
    GiftRewardPopup& popup = OpenGift("Coin_100,HintPower_2");
    EXPECT_FALSE(InputController::canInput());
    EXPECT_FALSE(Shown(popup.freeCoin_btn_AB));
    EXPECT_FALSE(popup.middleGiftContainer->GetChild(0)->activeSelf());
    Advance(GiftRewardPopup::kBoxAnimation);  // 4.05 s in: the slots are up
    EXPECT_TRUE(popup.middleGiftContainer->GetChild(0)->activeSelf());
    EXPECT_TRUE(popup.middleGiftContainer->GetChild(1)->activeSelf());
    // Two items fill slots 0 and 1, so the third slot stays off.
    EXPECT_FALSE(popup.middleGiftContainer->GetChild(2)->activeSelf());
    EXPECT_FALSE(Shown(popup.freeCoin_btn_AB));
    Advance(0.5);  // 4.55 s: rows in their slots, buttons coming in
    EXPECT_NE(popup.middleGiftContainer->FindChild("slot0/reward0"), nullptr);
    EXPECT_NE(popup.middleGiftContainer->FindChild("slot1/reward1"), nullptr);
    EXPECT_TRUE(Shown(popup.freeCoin_btn_AB));
    EXPECT_TRUE(Shown(popup.btnpurchase));
    EXPECT_FALSE(InputController::canInput()) << "the opening holds input for 5 s";
    EXPECT_EQ(GameObject::Find("FlyingGiftCoin"), nullptr);
    // The checks at 4.55 s and 5.15 s lie on either side of two events: the end of the 5 s input
    // block and the moment the coins take off. Changing either timing means moving these steps.
    Advance(0.6);  // 5.15 s: the coin row's coins fly 4.5 s after they were paid
    EXPECT_TRUE(InputController::canInput());
    EXPECT_NE(GameObject::Find("FlyingGiftCoin"), nullptr);
    Advance(1);
    EXPECT_EQ(GameObject::Find("FlyingGiftCoin"), nullptr) << "each coin is gone once it arrived";

    // The ribbon follows the screen's turns.
    OrientationDetector::OnOrientationChanged.Invoke(engine::ScreenOrientation::LandscapeLeft);
    // Only the event is raised and the screen size stays as it was, so the ribbon has to follow
    // the orientation passed with it.
    EXPECT_EQ(popup.potraitRewardBG->sprite.get(), popup.landscape_patti);
    OrientationDetector::OnOrientationChanged.Invoke(engine::ScreenOrientation::Portrait);
    EXPECT_EQ(popup.potraitRewardBG->sprite.get(), popup.portrait_patti);
}

TEST_F(GiftRewardPopupTest, ContinueWithNoLevelCompletePopupClosesTheGiftAndTheOverlay) {
    // The weekly mode pays its own list, so the Coin_100 given here plays no part in the result.
    GiftRewardPopup& popup = OpenGift("Coin_100", GameModes::WeeklyChallengeMode);
    Advance(GiftRewardPopup::kInputBlock);
    popup.btnContinue->GetComponent<engine::Button>()->Press();
    // ASSERT, because the overlay is dereferenced right after and again at the end.
    ASSERT_NE(profile().CommonLoadingScreen.get(), nullptr);
    EXPECT_TRUE(profile().CommonLoadingScreen->activeSelf());
    Advance(1.5);
    EXPECT_NE(Top(), "GiftBarRewardPopup");
    EXPECT_EQ(GameObject::Find("GiftBarRewardPopup"), nullptr);
    // The overlay object stays in the profile and is only switched off. Left active after the gift
    // has closed, it would keep covering the screen.
    EXPECT_FALSE(profile().CommonLoadingScreen->activeSelf()) << "nothing else takes the overlay down";
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(GiftRewardPopupTest, TheDeclineClosesThePaidGiftWithoutTheBonus) {
    GiftRewardPopup& popup = OpenGift("Coin_100,HintPower_2");
    // This press falls inside the opening's input block and must be dropped, not remembered for
    // later; the same press after the block closes the gift.
    popup.Nothanks_btn_AB->GetComponent<engine::Button>()->Press();
    Advance(1);
    EXPECT_EQ(Top(), "GiftBarRewardPopup") << "not while the gift opens";
    Advance(GiftRewardPopup::kInputBlock);
    popup.Nothanks_btn_AB->GetComponent<engine::Button>()->Press();
    Advance(1);
    EXPECT_EQ(GameObject::Find("GiftBarRewardPopup"), nullptr);
    // Just the gift as first paid; with the bonus it would be 400 coins and 8 hints.
    EXPECT_EQ(profile().GetTotalCoin(), coins + 100);
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints + 2);
}

}  // namespace
}  // namespace game::testing
