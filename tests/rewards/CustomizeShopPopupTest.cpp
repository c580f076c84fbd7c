// The customisation shop in a miniature main scene: the start-up selection it finds, the tab it opens
// on, the coin, video and free unlocks with their confirmations, both layouts kept alike, the scroll
// shadows and its closing over a board.

#include <gtest/gtest.h>

#include <string>

#include "GiftFixture.h"
#include "ads/AdMobController.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/CustomizeShopPopup.h"
#include "rewards/customise/CustomiseRules.h"
#include "rewards/customise/S_ThemeItem.h"
#include "rewards/shop/ShopBoardView.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Prefs;

// Runs the customisation shop against a real profile, preferences and screen stack. OpenShop
// pushes the popup, gives it the origin that decides its tab and waits for the slide; the tests
// then call the button handlers on rows found with RowOf and advance time before they look at the
// result. An unlock or a select is spread over three places that must agree: ownership in the
// profile's data, a status string in the preferences, and the rows of the portrait and landscape
// lists. CloseTop goes through the back button, so the shop's own closing runs.
class CustomizeShopPopupTest : public GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The lookup is static and may capture a test's local board, which is already destroyed when
    // TearDown runs. It is cleared before the base class tears down, so nothing there can ask for
    // that board.
    void TearDown() override {
        ShopBoardView::SetLookup(nullptr);
        GiftFixture::TearDown();
    }

    CustomizeShopPopup& OpenShop(Origin origin) {
        CustomizeShopPopup& shop = *Open("CustomizeShopPopup").GetComponent<CustomizeShopPopup>();
        // With Origin::none the tab comes from the preferences; Origin::profile asks for the
        // avatars.
        shop.setTab(origin);
        Advance(1.2);  // the slide is over and the lists scroll
        return shop;
    }
    void CloseTop() {
        StackManager::Instance()->OnBackButtonPressed(true);
        Advance(1);
    }
    // The profile takes a change, not a total, so the difference is passed: to reach 0 from 500 it
    // adds -500. A failed assertion leaves only this helper, not the calling test.
    void SetCoins(int coins) {
        ASSERT_TRUE(profile().UpdateTotalCoin(coins - profile().GetTotalCoin(), CoinType::freeCoins, false));
    }
    // Ownership and selection are stored apart, so an item can have status "1" without being
    // owned.
    bool Owns(CustomiseKind kind, int id) { return customise::IsOwned(profile().Data(), kind, id); }
    static std::string Status(CustomiseKind kind, int id) { return customise::ReadStatus(kind, id); }
    // A missing row or a missing part counts as not shown.
    static bool Shows(GameObject* row, const char* part) {
        GameObject* child = row ? row->FindChild(part) : nullptr;
        return child && child->activeSelf();
    }
    // Whether the confirmation on top shows the text of `txtID`.
    ::testing::AssertionResult ConfirmationShows(const char* txtID) const {
        GameObject* text = Find("Canvas/PurchaseSuccessfulPopup/MainContent/descriptionText/Text");
        auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
        const std::string wanted = LocalizationExtention::GetTextFromID(txtID);
        if (label && !wanted.empty() && label->text.get() == wanted) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shows \"" << (label ? label->text.get() : "<none>") << "\"";
    }
};

constexpr auto Theme = CustomiseKind::Theme;

TEST_F(CustomizeShopPopupTest, TheStartUpSelectionOwnsTheDefaultsAndHoldsOnlyOwnedSelections) {
    // A fresh profile: the default items owned, the on-by-default ones selected, theme 10 on the board.
    EXPECT_TRUE(Owns(Theme, 10));
    EXPECT_TRUE(Owns(Theme, 0));
    EXPECT_FALSE(Owns(Theme, 3));
    EXPECT_EQ(Status(Theme, 10), "1");
    EXPECT_EQ(Status(Theme, 0), "0");
    EXPECT_EQ(Status(CustomiseKind::Shape, 0), "1");
    EXPECT_EQ(profile().playerThemeId, 10);

    struct Case {
        const char* what;
        int firstSetUpDone;            // "DoneSetingDefaultThemeOnce"
        const char* selectedKeyTheme;  // gets status "1"; theme 10 is set to "0"
        int expectedTheme;
    };
    // Ownership is what separates the first two cases: theme 1 is owned by default, theme 3 has to
    // be bought.
    const Case cases[] = {
        {"an owned theme marked selected", 1, "1", 1},
        {"a theme marked selected but not owned", 1, "3", 7},
        // The very first start keeps theme 10 whatever the keys say.
        {"the first start", 0, "1", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetInt("DoneSetingDefaultThemeOnce", c.firstSetUpDone);
        // Clears the usual selection, so the key set next is the one the launch can find.
        Prefs::SetString("statusTheme10", "0");
        Prefs::SetString(std::string("statusTheme") + c.selectedKeyTheme, "1");
        // No case marks theme 7, so a 7 afterwards means that the launch left the theme alone.
        profile().playerThemeId = 7;
        profile().SetCustomiseDefaultDataOnLaunch();
        EXPECT_EQ(profile().playerThemeId, c.expectedTheme);
        // Undone for the next case: with theme 1 still at "1", the case for theme 3 would find an
        // owned selection and give 1, not 7.
        Prefs::SetString(std::string("statusTheme") + c.selectedKeyTheme, "0");
    }
}

TEST_F(CustomizeShopPopupTest, TheFirstOpeningShowsThemesAndTheProfileEditorShowsAvatarsFromThenOn) {
    CustomizeShopPopup& shop = OpenShop(Origin::none);
    EXPECT_EQ(shop.curruntTab, 1);
    EXPECT_EQ(Prefs::GetInt("LastOpenedCustomiseTab"), 1);
    EXPECT_EQ(Prefs::GetInt("themesSeen"), 1);
    EXPECT_EQ(Prefs::GetInt("OnCustomizeHelpTip"), 1);
    // Opening a tab clears its own badge only; the avatars keep theirs until they are visited.
    EXPECT_FALSE(Shows(shop.AllTabProperties[1].get(), "badge"));
    EXPECT_TRUE(Shows(shop.AllTabProperties[2].get(), "badge"));
    EXPECT_FALSE(shop.CategoryMenu_Portrait->FindChild("shapes")->activeSelf());
    EXPECT_TRUE(shop.ContentObjects_Portrait[1]->activeSelf());
    EXPECT_FALSE(shop.ContentObjects_Portrait[0]->activeSelf()) << "the shapes content slid out";
    EXPECT_NE(shop.RowOf(Theme, 3, false), nullptr);
    EXPECT_EQ(shop.RowOf(CustomiseKind::Shape, 0, false), nullptr) << "shape rows are never built";
    EXPECT_EQ(shop.RowOf(Theme, 10, false)->GetSiblingIndex(), 0) << "the selected theme leads its list";

    // The open tab's button changes nothing.
    shop.onThemeBtnPressed();
    Advance(1);
    // The direction is that of the last slide, so an unchanged value shows that no new slide
    // began.
    EXPECT_EQ(shop.direction, directionOfClickedTab::right);
    EXPECT_TRUE(shop.ContentObjects_Portrait[1]->activeSelf());
    CloseTop();

    // The profile's origin overrides the stored tab 1 and is stored in turn, which is why the next
    // opening without an origin lands on 2.
    OpenShop(Origin::profile);
    EXPECT_EQ(Prefs::GetInt("LastOpenedCustomiseTab"), 2);
    CloseTop();
    CustomizeShopPopup& again = OpenShop(Origin::none);
    EXPECT_EQ(again.curruntTab, 2);
    EXPECT_FALSE(Shows(again.AllTabProperties[1].get(), "badge"));
    EXPECT_FALSE(Shows(again.AllTabProperties[2].get(), "badge"));
    CloseTop();

    // A stored tab the shop does not know opens the themes.
    Prefs::SetInt("LastOpenedCustomiseTab", 7);
    EXPECT_EQ(OpenShop(Origin::none).curruntTab, 1);
}

TEST_F(CustomizeShopPopupTest, ACoinUnlockNeedsThePriceAndUpdatesBothLayouts) {
    // Read from the catalogue, so the test holds if the price changes.
    const int price = profile().customiseData.ThemeDataList[3].Coins;
    CustomizeShopPopup& shop = OpenShop(Origin::none);
    // One coin short: the purchase must leave coins, ownership and the top screen as they were.
    SetCoins(price - 1);
    shop.onCoinBtnPressed(*shop.RowOf(Theme, 3, false));
    Advance(1);
    EXPECT_EQ(profile().GetTotalCoin(), price - 1);
    EXPECT_FALSE(Owns(Theme, 3));
    EXPECT_EQ(Top(), "CustomizeShopPopup");

    // Exactly the price is enough and leaves 0.
    SetCoins(price);
    shop.onCoinBtnPressed(*shop.RowOf(Theme, 3, false));
    Advance(1);
    EXPECT_EQ(profile().GetTotalCoin(), 0);
    EXPECT_TRUE(Owns(Theme, 3));
    EXPECT_EQ(Status(Theme, 3), "1");
    // Selecting the new theme also resets the status of the old one.
    EXPECT_EQ(Status(Theme, 10), "0");
    EXPECT_EQ(profile().playerThemeId, 3);
    EXPECT_EQ(Top(), "PurchaseSuccessfulPopup");
    EXPECT_TRUE(ConfirmationShows("txtPurchaseTheme"));
    // The hidden landscape list shows the same state when the phone turns.
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape);
        EXPECT_TRUE(Shows(shop.RowOf(Theme, 3, landscape), "checkOn"));
        EXPECT_FALSE(Shows(shop.RowOf(Theme, 3, landscape), "coin"));
        EXPECT_FALSE(Shows(shop.RowOf(Theme, 10, landscape), "checkOn"));
        EXPECT_TRUE(Shows(shop.RowOf(Theme, 10, landscape), "checkOff"));
    }
    // The turn is reported by hand; it swaps which of the two menus is active.
    shop.OnOrientationChange(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(shop.CategoryMenu_Landscape->activeSelf());
    EXPECT_FALSE(shop.CategoryMenu_Portrait->activeSelf());
}

TEST_F(CustomizeShopPopupTest, OnlyThisShopsOwnVideoUnlocksAndItsThanksIsTheRewardText) {
    VideoReady(true);
    CustomizeShopPopup& shop = OpenShop(Origin::none);
    // A completion nobody here asked for changes nothing.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::CustomiseShopPopup);
    Advance(1);
    EXPECT_FALSE(Owns(Theme, 2));

    shop.onVideoBtnPressed(*shop.RowOf(Theme, 2, false));
    Advance(0.3);
    // Arrives while the shop waits for its own video, so it must neither unlock the theme nor use
    // up the request: the right placement still works afterwards.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::EpisodeVideoReward);  // another placement
    Advance(0.1);
    EXPECT_FALSE(Owns(Theme, 2));
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::CustomiseShopPopup);
    Advance(1);
    EXPECT_TRUE(Owns(Theme, 2));
    EXPECT_EQ(profile().playerThemeId, 2);
    // The tap was on the portrait row, so the landscape row proves that both lists were updated.
    EXPECT_FALSE(Shows(shop.RowOf(Theme, 2, true), "video"));
    EXPECT_TRUE(ConfirmationShows("txt_enjoyReward"));
}

TEST_F(CustomizeShopPopupTest, ADefaultOnItemAddedLaterIsSelectedBesideTheOldOneUntilTheNextSelect) {
    // Changed after the launch has handed out the defaults, so theme 5 is not yet owned when the
    // shop opens. Building its row is what grants and selects it.
    profile().customiseData.ThemeDataList[5].productType = ProductType::DefaultOn;
    CustomizeShopPopup& shop = OpenShop(Origin::none);
    EXPECT_TRUE(Owns(Theme, 5));
    EXPECT_TRUE(Shows(shop.RowOf(Theme, 5, false), "checkOn"));
    EXPECT_TRUE(Shows(shop.RowOf(Theme, 10, false), "checkOn"));

    // A select has to clear each checked theme, not just the one on the board: both 5 and 10 go to
    // "0" here.
    shop.onCheckOffBtnPressed(*shop.RowOf(Theme, 0, false));
    Advance(1);
    EXPECT_EQ(Status(Theme, 5), "0");
    EXPECT_EQ(Status(Theme, 10), "0");
    EXPECT_EQ(Status(Theme, 0), "1");
    EXPECT_FALSE(Shows(shop.RowOf(Theme, 5, true), "checkOn"));
    EXPECT_TRUE(Shows(shop.RowOf(Theme, 0, true), "checkOn"));
    EXPECT_EQ(Top(), "CustomizeShopPopup") << "a select shows no confirmation";
}

TEST_F(CustomizeShopPopupTest, AnInGameRowGivesACoinThemeAwayWithoutCoins) {
    CustomizeShopPopup& shop = OpenShop(Origin::none);
    SetCoins(0);
    GameObject* row = shop.RowOf(Theme, 3, false);
    auto* item = row->GetComponent<S_ThemeItem>();
    // Set before setData, which draws the row again: theme 3 then shows the unchecked mark where
    // an ordinary row would show its price.
    item->isInGameThem = true;
    item->setData(profile().customiseData.ThemeDataList[3], false);
    EXPECT_TRUE(Shows(row, "checkOff"));
    // Drawing the row grants nothing; the theme becomes owned only by the tap below.
    EXPECT_FALSE(Owns(Theme, 3));

    shop.onCheckOffBtnPressed(*row);
    Advance(1);
    EXPECT_TRUE(Owns(Theme, 3));
    EXPECT_EQ(profile().playerThemeId, 3);
    EXPECT_EQ(profile().GetTotalCoin(), 0);
}

TEST_F(CustomizeShopPopupTest, AListAtItsEndHidesItsShadow) {
    CustomizeShopPopup& shop = OpenShop(Origin::none);
    engine::ScrollRect* portrait = shop.ScrollOf(1, false);
    ASSERT_NE(portrait, nullptr);
    // Depends on the wait in OpenShop, since the list does not scroll until the slide is over.
    ASSERT_TRUE(portrait->enabled());
    // The portrait list runs vertically: y is 1 at the top and 0 at the end, where nothing is left
    // for the shadow to hint at.
    portrait->SetNormalizedPosition({0, 0});
    shop.OnScrollPortraitValueChange(1);
    EXPECT_FALSE(shop.shadow_p_d->activeSelf());
    portrait->SetNormalizedPosition({0, 1});
    shop.OnScrollPortraitValueChange(1);
    EXPECT_TRUE(shop.shadow_p_d->activeSelf());

    shop.OnOrientationChange(engine::ScreenOrientation::LandscapeLeft);
    Advance(0.2);
    engine::ScrollRect* landscape = shop.ScrollOf(1, true);
    // The landscape list runs sideways, so its end is x at 1.
    landscape->SetNormalizedPosition({1, 0});
    shop.OnScrollLandscapeValueChange(1);
    EXPECT_FALSE(shop.shadow_l_r->activeSelf());
}

// Stands in for a board under the shop and counts the calls it receives; the test below reads only
// the closing count.
class RecordingBoard final : public ShopBoardView {
public:
    int closed = 0, counted = 0, effects = 0;
    void ClosedCustomiseGameplay() override { ++closed; }
    void UpdatePowerCount() override { ++counted; }
    void ShowUpdatePowerCountParticle() override { ++effects; }
};

TEST_F(CustomizeShopPopupTest, ClosingOverABoardHandsItBackItsTouchAndTheTheme) {
    RecordingBoard board;
    // The lookup holds a reference to the local board, so it is valid only while this test's body
    // runs.
    ShopBoardView::SetLookup([&board]() -> ShopBoardView* { return &board; });
    OpenShop(Origin::none);
    // Opening must not tell the board anything yet; the call belongs to the closing and comes
    // exactly once.
    EXPECT_EQ(board.closed, 0);
    CloseTop();
    EXPECT_EQ(board.closed, 1);
}

}  // namespace
}  // namespace game::testing
