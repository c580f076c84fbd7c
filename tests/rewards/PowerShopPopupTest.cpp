// The hint-power shop: the packs its remote text offers, coin packs bought with exactly enough coins or
// not at all, the video pack, the board's hint button on and off a board, and the confirmation texts.

#include <gtest/gtest.h>

#include <string>

#include "GiftFixture.h"
#include "ads/AdMobController.h"
#include "engine/device/Device.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/PowerShopPopup.h"
#include "rewards/PurchaseSuccessfulPopup.h"
#include "rewards/shop/HintShopPacks.h"
#include "rewards/shop/ShopBoardView.h"

namespace game::testing {
namespace {

TEST(HintShopPacksTest, OnlyPacksThatReadCleanlyAreOfferedAndAtMostFour) {
    struct Case {
        const char* text;
        const char* packs;  // price part:count, joined by " "
    };
    // A pack needs "Video" or a positive whole price, then a positive whole count. In the third
    // row the word, the letter, the missing count, the zeros and the negative price all drop out,
    // leaving Video_3 and 400_4. The limit of four applies to packs that were kept, so bad ones
    // use up no place. When none is left, as with "nothing,at_all", the default four are offered
    // instead of an empty shop.
    const Case cases[] = {
        {"Video_3,250_3,750_10,1850_25", "Video:3 250:3 750:10 1850:25"},
        {"Video_3,250_3,750_10,1850_25,5000_99", "Video:3 250:3 750:10 1850:25"},
        {"Video_3,abc_3,250_x,250,0_5,-10_2,300_0,400_4", "Video:3 400:4"},
        {"100_2", "100:2"},
        {"", "Video:3 250:3 750:10 1850:25"},
        {"nothing,at_all", "Video:3 250:3 750:10 1850:25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string shown;
        for (const HintShopPack& pack : HintShopPacks::Parse(c.text))
            shown += (shown.empty() ? "" : " ") + pack.pricePart + ":" + std::to_string(pack.count);
        EXPECT_EQ(shown, c.packs);
    }
}

// Kinds 0, 1 and 3 have a message of their own; the others tried here, 2 and the out-of-range -1,
// fall back to the general reward text.
TEST(PurchaseSuccessfulPopupTest, TheMessageFollowsTheItemKind) {
    EXPECT_STREQ(PurchaseSuccessfulPopup::MessageId(0), "txtPurchaseShape");
    EXPECT_STREQ(PurchaseSuccessfulPopup::MessageId(1), "txtPurchaseTheme");
    EXPECT_STREQ(PurchaseSuccessfulPopup::MessageId(3), "txtPurchaseAvatar");
    EXPECT_STREQ(PurchaseSuccessfulPopup::MessageId(2), "txt_enjoyReward");
    EXPECT_STREQ(PurchaseSuccessfulPopup::MessageId(-1), "txt_enjoyReward");
}

// Counts the calls the shop makes on a board, so a test can tell one refresh from none or two.
class RecordingBoard final : public ShopBoardView {
public:
    int counted = 0, effects = 0;
    void ClosedCustomiseGameplay() override {}
    void UpdatePowerCount() override { ++counted; }
    void ShowUpdatePowerCountParticle() override { ++effects; }
};

class PowerShopPopupTest : public GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        // An offline player who asks for a video is sent to the connection-lost popup, so the
        // device is put online. The base TearDown resets this override.
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        // The board test installs a lookup that refers to a local variable. It is cleared before
        // the rest of the teardown, so nothing can reach a board that no longer exists.
        ShopBoardView::SetLookup(nullptr);
        GiftFixture::TearDown();
    }
    PowerShopPopup& OpenShop(const std::string& packs = HintShopPacks::kDefault) {
        Remote().HintPower_Coin_ShopValue = packs;
        PowerShopPopup& shop = *Open("PowerShopPopup").GetComponent<PowerShopPopup>();
        Advance(1);
        return shop;
    }
    void SetCoins(int coins) {
        ASSERT_TRUE(profile().UpdateTotalCoin(coins - profile().GetTotalCoin(), CoinType::freeCoins, false));
    }
    int Hints() { return profile().GetPowerCount(GameDataType::HintPower); }
};

TEST_F(PowerShopPopupTest, TheCheapestPackNeedsItsWholePrice) {
    const int hints = Hints();
    // Index 1 is the second pack of the default text, 250_3: 250 coins for 3 hints.
    OpenShop().OnCoinButtonPressed(1);
    SetCoins(249);
    Advance(1);
    EXPECT_EQ(profile().GetTotalCoin(), 249);
    EXPECT_EQ(Hints(), hints);
    EXPECT_EQ(Top(), "PowerShopPopup");

    // Exactly the price, so the purchase has to go through and leave 0. The refusal kept the shop
    // open, which is why it can be taken from the top of the stack and tapped again.
    SetCoins(250);
    StackManager::Instance()->PeekScreen()->GetComponent<PowerShopPopup>()->OnCoinButtonPressed(1);
    Advance(1);
    EXPECT_EQ(profile().GetTotalCoin(), 0);
    EXPECT_EQ(Hints(), hints + 3);
    EXPECT_NE(Top(), "PowerShopPopup");
}

TEST_F(PowerShopPopupTest, ASecondTapWhileTheFirstIsOnItsWayKeepsTheFirstPack) {
    SetCoins(5000);
    const int hints = Hints();
    PowerShopPopup& shop = OpenShop();
    shop.OnCoinButtonPressed(1);
    Advance(0.1);
    shop.OnCoinButtonPressed(3);  // ignored: input is still blocked
    Advance(1);
    // Only the first tap counts: 250 coins for 3 hints. Had the second replaced it, pack 3 would
    // have taken 1850 coins and given 25 hints.
    EXPECT_EQ(profile().GetTotalCoin(), 5000 - 250);
    EXPECT_EQ(Hints(), hints + 3);
}

TEST_F(PowerShopPopupTest, TheVideoPaysOnlyAVideoPackButClosesTheShopEitherWay) {
    VideoReady(true);
    // The second text starts with a coin pack, so a finished video has nothing to pay there.
    for (const char* packs : {"Video_3,250_3", "100_2,250_3"}) {
        SCOPED_TRACE(packs);
        const int hints = Hints();
        PowerShopPopup& shop = OpenShop(packs);
        shop.OnFreeVideoButtonPressed();
        Advance(0.5);
        AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::NotDefine);
        Advance(1.5);
        // Searching backwards from position 0 is a prefix test: the text beginning with "Video"
        // pays its 3 hints, the other 0.
        EXPECT_EQ(Hints(), hints + (std::string(packs).rfind("Video", 0) == 0 ? 3 : 0));
        EXPECT_NE(Top(), "PowerShopPopup");
        Advance(2);  // the input block of the video runs out
    }
}

TEST_F(PowerShopPopupTest, OnABoardTheHintButtonCountsAndPlaysItsEffectAsTheShopCloses) {
    SetCoins(1000);
    OpenShop().OnCoinButtonPressed(1);
    Advance(1);
    // The pack adds 3, so this also relies on a fresh profile holding 3 hints.
    EXPECT_EQ(Hints(), 6) << "without a board the powers still come";

    RecordingBoard board;
    ShopBoardView::SetLookup([&board]() -> ShopBoardView* { return &board; });
    // The 1000 coins cover both purchases at 250 each, so the board is the only thing that differs
    // between the two.
    OpenShop().OnCoinButtonPressed(1);
    Advance(1);
    // Exactly one call each: the count is refreshed and the effect played once per purchase.
    EXPECT_EQ(board.counted, 1);
    EXPECT_EQ(board.effects, 1);
}

}  // namespace
}  // namespace game::testing
