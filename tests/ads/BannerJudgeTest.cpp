/*
 * Checks the banner's show-or-hide decision in two layers. The table test feeds plain screen
 * states to the static rule, with no scene or clock. The fixture tests send screen changes to a
 * live controller, advance time past its half-second wait, and compare the full list of on/off
 * announcements heard, so a missing or an extra one fails as well as a wrong one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdMobController_Banner.h"
#include "engine/platform/Screen.h"
#include "engine/testing/AppFixture.h"

namespace game {
namespace {

// Level 5 keeps the first-level rule out of the way: with the last unlocked level at 1 the banner
// hides even on the main menu, which would mask whatever else a row tests.
BannerScreenState Portrait(std::string screen) {
    BannerScreenState state;
    state.screen = std::move(screen);
    state.lastUnlockedClassicLevel = 5;
    return state;
}

TEST(BannerJudgeTest, ScreensHideOrKeepTheBannerByListShapeAndOrientation) {
    struct Case {
        const char* what;
        BannerScreenState state;
        bool hides;
    };
    // Takes the state by value, so each row alters its own copy and no change leaks into the next
    // row.
    auto with = [](BannerScreenState s, auto change) {
        change(s);
        return s;
    };
    // Rows come in near pairs that differ by one condition, so a failure points at one rule.
    // SettingsPopup, for example, still hides with longDevice alone but keeps the banner once
    // extraLongDevice is set too, and landscape turns WinnerScreen back to hiding.
    const std::vector<Case> cases{
        {"menu", Portrait("MainMenu"), false},
        {"first classic level not finished",
         with(Portrait("MainMenu"), [](auto& s) { s.lastUnlockedClassicLevel = 1; }), true},
        {"settings, plain screen", Portrait("SettingsPopup"), true},
        {"winner at 2.05", with(Portrait("WinnerScreen"), [](auto& s) { s.longDevice = true; }), false},
        {"settings at 2.05", with(Portrait("SettingsPopup"), [](auto& s) { s.longDevice = true; }), true},
        {"settings at 2.1",
         with(Portrait("SettingsPopup"), [](auto& s) { s.longDevice = s.extraLongDevice = true; }), false},
        {"winner at 2.1 in landscape",
         with(Portrait("WinnerScreen"),
              [](auto& s) { s.longDevice = s.extraLongDevice = s.landscape = true; }),
         true},
        {"daily reward in portrait", Portrait("DailyRewardPopup"), false},
        {"daily reward in landscape", with(Portrait("DailyRewardPopup"), [](auto& s) { s.landscape = true; }),
         true},
        {"circle board in landscape",
         with(Portrait("Gameplay"), [](auto& s) { s.landscape = s.circleBoard = true; }), true},
        {"square board in landscape", with(Portrait("Gameplay"), [](auto& s) { s.landscape = true; }), false},
        {"circle board in portrait", with(Portrait("Gameplay"), [](auto& s) { s.circleBoard = true; }),
         false},
        {"a help runs", with(Portrait("Gameplay"), [](auto& s) { s.helpCondition = true; }), true},
        {"the screen asked to hide overlays", with(Portrait("ShopPopup"), [](auto& s) { s.hideFlag = true; }),
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(AdMobController_Banner::ShouldHide(c.state), c.hides) << c.what;
}

class BannerControllerTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        banner_ = &Make("AdsManager").AddComponent<AdMobController_Banner>();
        // The event is static and the callback captures this fixture, so the subscription has to
        // be released in TearDown before the fixture goes away.
        events_ =
            AdMobController_Banner::OnAdBannerShowing.Subscribe([this](bool on) { heard_.push_back(on); });
    }
    void TearDown() override {
        events_.Reset();
        AppFixture::TearDown();
    }
    AdMobController_Banner* banner_ = nullptr;
    std::vector<bool> heard_;
    engine::Subscription events_;
};

TEST_F(BannerControllerTest, TwoTriggersWithinHalfASecondAreJudgedOnceForTheLater) {
    banner_->isBannerAdLoaded = true;
    banner_->OnScreenStatusChanged(true, "SettingsPopup", false);
    // The second trigger restarts the wait. It arrives at 0.2 s, so its judgement is due at 0.7 s:
    // nothing is heard at 0.6 s, and one answer, for MainMenu, is there at 0.8 s.
    Advance(0.2);
    banner_->OnScreenStatusChanged(true, "MainMenu", false);
    Advance(0.4);
    EXPECT_TRUE(heard_.empty()) << "still waiting out the later judgement";
    Advance(0.2);
    EXPECT_EQ(heard_, std::vector<bool>{true});
    EXPECT_TRUE(banner_->isBannerShowingFun());

    banner_->OnScreenStatusChanged(true, "SettingsPopup", false);
    Advance(0.7);
    EXPECT_EQ(heard_, (std::vector<bool>{true, false}));
    EXPECT_FALSE(banner_->isBannerShowingFun());
}

TEST_F(BannerControllerTest, WithoutALoadedBannerEveryScreenSaysNoneAndHelpsHideAtOnce) {
    banner_->OnScreenStatusChanged(true, "MainMenu", false);
    Advance(0.6);
    // MainMenu would keep a loaded banner, so the false here comes from isBannerAdLoaded still
    // being unset.
    EXPECT_EQ(heard_, std::vector<bool>{false}) << "no screen is called noscreens";

    banner_->isBannerAdLoaded = true;
    banner_->CheckForCircle();  // no stack: nothing waits to be judged
    Advance(0.6);
    EXPECT_EQ(heard_.size(), 1u);

    banner_->OnScreenStatusChanged(true, "MainMenu", false);
    Advance(0.6);
    // The flag is read with no time passing after this call, while the announcement is checked
    // after the usual wait.
    banner_->StartHideBannerAndHouseAd();
    EXPECT_FALSE(banner_->isBannerShowingFun()) << "a help takes the strip away at once";
    Advance(0.6);
    EXPECT_EQ(heard_, (std::vector<bool>{false, true, false}));
}

TEST_F(BannerControllerTest, AClosingJudgesTheScreenNowOnTopNotTheClosedOne) {
    banner_->isBannerAdLoaded = true;
    // This first judgement hides the banner and says nothing new is showing: the list starts with
    // false, so the true that follows can come from the closing alone.
    banner_->OnScreenStatusChanged(true, "SettingsPopup", false);
    Advance(0.6);
    // The settings close; with nothing hidden beneath them the banner comes back.
    banner_->OnScreenStatusChanged(false, "SettingsPopup", false);
    Advance(0.6);
    EXPECT_EQ(heard_, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace game
