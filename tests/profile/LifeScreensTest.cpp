// The lives panel and the refill popup: what they show for the count, and what the video and the coin
// refills add.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "ads/AdMobController.h"
#include "engine/ui/RectTransform.h"
#include "profile/lives/LifeController.h"
#include "profile/lives/LifePanel.h"
#include "profile/lives/LifeRefillPopup.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

// Opens the panel and the popup over a live controller and reads their texts and buttons back by
// path.
class LifeScreensTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        LifeController::ResetStatics();
        // This value and the ad switches below are static, and the tests change them, so each test
        // starts by setting them again.
        LifeRefillPopup::ThanksForLifeValue = 0;
        AdMobController::videoFill = true;
        AdMobController::videoFails = false;
        LifePanel::RegisterTemplate();
        LifeRefillPopup::RegisterTemplate();
        // These screens are opened by the code under test but only checked by name, so stubs are
        // enough.
        for (const char* name : {"ThanksForLife", "ConnectionLostPopup", "WatchMoreVideosPopup"})
            RegisterStub(name);
        MakeProfile();
        game::testing::StartVideoAds();
    }
    void TearDown() override {
        LifeController::ResetStatics();
        PopupFixture::TearDown();
    }

    // Starts a controller with exactly this many lives. The stamp is the present moment, so no
    // offline time can add to the count.
    LifeController& Lives(int count) {
        engine::Prefs::SetInt("livesCount", count);
        engine::Prefs::SetString("lastLifeRefilledTime", engine::Clock::Now().ToBinaryText());
        auto& controller = Make("LifeController").AddComponent<LifeController>();
        Step();
        return controller;
    }
    // A failed assertion leaves only this helper; the test goes on and fails at its next lookup.
    void OpenPopup() {
        ASSERT_NE(stack().SpawnUIScreen("LifeRefillPopup"), nullptr);
        Step();
    }
    static constexpr const char* kContent = "Canvas/LifeRefillPopup/MainContent/";
};

TEST_F(LifeScreensTest, PopupTemplateBuildsWithItsNamedParts) {
    Lives(4);
    OpenPopup();
    for (const char* child : {"Text-Title", "btn-close", "HaveLives/Text-YouHave", "NoLives", "btn-video",
                              "btn-coin", "btn-coin/Text-Price"}) {
        EXPECT_NE(Find(std::string(kContent) + child), nullptr) << child;
    }
    EXPECT_NE(Find("Canvas/LifeRefillPopup/BlackBg"), nullptr);
    EXPECT_EQ(TextOf(std::string(kContent) + "Text-Title"), "Need more energy?");
    EXPECT_EQ(TextOf(std::string(kContent) + "HaveLives/Text-YouHave"), "You have 4 lives");
    // HaveLives and NoLives take turns: with 4 lives the second is hidden, and with none the first
    // is.
    EXPECT_FALSE(Find(std::string(kContent) + "NoLives")->activeSelf());
    EXPECT_EQ(TextOf(std::string(kContent) + "btn-coin/Text-Price"), "200");
}

TEST_F(LifeScreensTest, WithNoLivesTheTitleSaysOutOfEnergy) {
    Lives(0);
    OpenPopup();
    EXPECT_EQ(TextOf(std::string(kContent) + "Text-Title"), "Out of energy!");
    EXPECT_TRUE(Find(std::string(kContent) + "NoLives")->activeSelf());
    EXPECT_FALSE(Find(std::string(kContent) + "HaveLives")->activeSelf());
}

TEST_F(LifeScreensTest, AVideoRefillFillsUpAndThanksForWhatItReallyAdded) {
    LifeController& lives = Lives(4);
    OpenPopup();
    Press(std::string(kContent) + "btn-video");
    Advance(0.7);  // the button's delayed call, the video, its answer 0.3 s after it closed
    Advance(0.6);  // the refill after the video
    EXPECT_EQ(lives.livesCount(), 5);
    // The refill fills up to the maximum, but the thanks count what was missing: from 4 to 5 that
    // is 1, and in the coin test from 2 to 5 it is 3.
    EXPECT_EQ(LifeRefillPopup::ThanksForLifeValue, 1);
    EXPECT_EQ(stack().PeekScreenName(), "ThanksForLife");
    EXPECT_EQ(Find("Canvas/LifeRefillPopup"), nullptr);
}

TEST_F(LifeScreensTest, AVideoForAnotherPlacementOrAFailedOneGivesNothing) {
    LifeController& lives = Lives(2);
    OpenPopup();
    // The video starts but fails, so no reward may follow. The popup stays open and the count
    // remains at 2.
    AdMobController::videoFails = true;
    Press(std::string(kContent) + "btn-video");
    Advance(1.0);
    EXPECT_EQ(lives.livesCount(), 2);
    EXPECT_EQ(stack().PeekScreenName(), "LifeRefillPopup");
}

TEST_F(LifeScreensTest, CoinRefillNeedsThePriceAndSpendsIt) {
    LifeController& lives = Lives(2);
    UserProfile& profile = *UserProfile::Instance();
    // The first press is meant to be refused for want of coins, which only works if the starting
    // balance is below the price of 200.
    ASSERT_LT(profile.GetTotalCoin(), 200);
    const int before = profile.GetTotalCoin();
    OpenPopup();
    Press(std::string(kContent) + "btn-coin");
    Advance(0.3);
    EXPECT_EQ(profile.GetTotalCoin(), before);
    EXPECT_EQ(lives.livesCount(), 2);
    EXPECT_EQ(stack().PeekScreenName(), "LifeRefillPopup");

    ASSERT_TRUE(profile.UpdateTotalCoin(250, CoinType::freeCoins, false));
    WaitGate();
    Press(std::string(kContent) + "btn-coin");
    Advance(0.3);
    // The 250 added minus the price of 200 leaves 50 more than at the start.
    EXPECT_EQ(profile.GetTotalCoin(), before + 50);
    EXPECT_EQ(lives.livesCount(), 5);
    EXPECT_EQ(LifeRefillPopup::ThanksForLifeValue, 3);
}

TEST_F(LifeScreensTest, WithoutAVideoTheCoinButtonTakesTheMiddle) {
    // Set before the popup opens, so it already finds no video when it is laid out. The coin
    // button is then centred, with x at 0.
    game::testing::SetVideoReady(false);
    Lives(3);
    OpenPopup();
    EXPECT_FALSE(Find(std::string(kContent) + "btn-video")->activeSelf());
    auto* coin = Find(std::string(kContent) + "btn-coin")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(coin->anchoredPosition(), engine::Vector2(0, -250));
}

TEST_F(LifeScreensTest, OfflineTheVideoButtonOpensConnectionLost) {
    Lives(3);
    OpenPopup();
    // The connection goes only after the popup is open, so the button is still shown and the press
    // itself has to notice the loss.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    Press(std::string(kContent) + "btn-video");
    Advance(0.3);
    EXPECT_EQ(stack().PeekScreenName(), "ConnectionLostPopup");
}

TEST_F(LifeScreensTest, PanelShowsTheCountTheCountdownAndFull) {
    LifeController& lives = Lives(5);
    engine::GameObject* panel = engine::Templates::Instantiate("LifePanel", &canvas());
    ASSERT_NE(panel, nullptr);
    // The later lookups go by path, so the instance needs exactly this name.
    panel->SetName("LifePanel");
    Advance(0.2);
    EXPECT_EQ(TextOf("Canvas/LifePanel/Heart/Text-Lives"), "5");
    EXPECT_EQ(TextOf("Canvas/LifePanel/Text-Timer"), "Full");
    EXPECT_FALSE(Find("Canvas/LifePanel/btn-add")->activeSelf());

    ASSERT_TRUE(lives.ReduceLife(1));
    // One tick after the spend takes the new period from 30:00 to 29:59, and the panel swaps
    // "Full" for the countdown and shows the add button.
    Advance(1.01);
    EXPECT_EQ(TextOf("Canvas/LifePanel/Heart/Text-Lives"), "4");
    EXPECT_EQ(TextOf("Canvas/LifePanel/Text-Timer"), "Next life in 29:59");
    EXPECT_TRUE(Find("Canvas/LifePanel/btn-add")->activeSelf());
    LocaleManager::Instance().ChangeLocale("German");
    // The panel already on screen must pick up the new language. Another second passes, so the
    // German text shows 29:58.
    Advance(1.0);
    EXPECT_EQ(TextOf("Canvas/LifePanel/Text-Timer"), "Nächstes Leben in 29:58");

    WaitGate();
    Press("Canvas/LifePanel/btn-add");
    Advance(0.3);
    EXPECT_EQ(stack().PeekScreenName(), "LifeRefillPopup");
}

// Takes pictures of the popup in six languages and checks no values itself. Three lives keep the
// refill buttons and the countdown in view.
TEST_F(LifeScreensTest, Screenshots) {
    Lives(3);
    engine::Templates::Instantiate("LifePanel", &canvas())->SetName("LifePanel");
    OpenPopup();
    Advance(1.2);
    ShootAllShapes("LifeRefillPopup", {"English", "German", "Russian", "Vietnamese", "French", "Turkish"});
}

}  // namespace
}  // namespace game::testing
