// The settings popup's our-games row: its layout by orientation, and a tap through the store
// confirmation to the tapped app's store page.

#include <gtest/gtest.h>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/HouseAdTemplates.h"
#include "menus/housead/MoreGamesSettings.h"
#include "menus/housead/RedirectHouseAdPopup.h"
#include "menus/housead/RedirectToStorePopup.h"
#include "tests/shared/MiniSceneFixture.h"

namespace game::testing {
namespace {

// Builds the row on its own inside a plain column and taps its icons by app name. Row() and
// Popup() look their components up afresh, so a test sees the popup that is on top at that moment.
class MoreGamesSettingsTest : public MiniSceneFixture {
protected:
    void SetUp() override {
        MiniSceneFixture::SetUp();
        engine::GameObject& canvas = BuildScene();
        HouseAdTemplates::Register();
        engine::Templates::Register("ConnectionLostPopup", [](engine::GameObject&) {});
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::AppStoreStandIn::Reset();
        // 560 units wide, so the 540-unit row fits inside it.
        engine::GameObject& column = engine::GameObject::Create("Column", &canvas);
        engine::EnsureRectTransform(column).SetSizeDelta({560, 600});
        row_ = &MoreGamesSettings::BuildRow(column, 540).GetComponent<MoreGamesSettings>()->gameObject();
        Advance(0.1);
    }
    void TearDown() override {
        engine::Device::SetReachability(std::nullopt);
        engine::AppStoreStandIn::Reset();
        MiniSceneFixture::TearDown();
    }
    MoreGamesSettings& Row() const { return *row_->GetComponent<MoreGamesSettings>(); }
    // The icon objects are named after the app's display name, as in "Maze Box", not after an id.
    void TapIcon(const std::string& app) {
        row_->FindChild("Scroll View/gameIconParent/" + app)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Null when the stack is empty or when another screen, such as the connection notice, is on
    // top.
    RedirectHouseAdPopup* Popup() const {
        engine::GameObject* top = StackManager::Instance()->PeekScreen();
        return top ? top->GetComponent<RedirectHouseAdPopup>() : nullptr;
    }

    engine::GameObject* row_ = nullptr;
};

// One point stands for both anchors and the pivot: 0.5 centres the strip, while 0 pins it to the
// left edge. The order of the cases matters, because Unknown changes nothing and so expects
// whatever the case before it left, here the upright layout.
TEST_F(MoreGamesSettingsTest, OnItsSideTheStripIsCentredAndStillUprightItStartsLeftAndScrolls) {
    using O = engine::ScreenOrientation;
    struct Case {
        O orientation;
        engine::Vector2 point;
        bool scrolls;
    };
    const Case cases[] = {{O::LandscapeLeft, {0.5f, 0.5f}, false}, {O::Portrait, {0, 0.5f}, true},
                          {O::LandscapeRight, {0.5f, 0.5f}, false}, {O::PortraitUpsideDown, {0, 0.5f}, true},
                          {O::Unknown, {0, 0.5f}, true}};  // anything else leaves the last layout
    const auto* strip = Row().gameIconParent.get()->GetComponent<engine::RectTransform>();
    // The scroller sits on the parent of the icon strip; switching it off holds the strip still
    // when the device is on its side.
    const auto* scroll = Row().gameIconParent.get()->parent()->GetComponent<engine::ScrollRect>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        Row().HandleOnOrientationChanged(c.orientation);
        EXPECT_EQ(strip->anchorMin(), c.point);
        EXPECT_EQ(strip->anchorMax(), c.point);
        EXPECT_EQ(strip->pivot(), c.point);
        EXPECT_EQ(scroll->enabled(), c.scrolls);
    }
}

// The second tap is on a different app, so it shows that the input block covers the whole row: one
// window opens and the selection remains the first app. The details are copied, so they stay valid
// while the popup opens and closes.
TEST_F(MoreGamesSettingsTest, ATapShowsTheAppsBannerAndYesClosesThePopupAndOpensItsStorePage) {
    const MoreAppsDetails tiles = Row().lst_MoreappsData.at(1);
    TapIcon(tiles.appName);
    TapIcon("Maze Box");  // within the input block: ignored
    Advance(0.1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(StackManager::Instance()->GameWindowStack.size(), 1u);
    EXPECT_TRUE(Popup()->forSettingsRow);
    ASSERT_TRUE(Row().currentSelectedData);
    EXPECT_EQ(Row().currentSelectedData->appName, tiles.appName);
    const engine::GameObject* banner = Popup()->gameObject().FindChild("MainContent/BannerFrame/bannerImage");
    ASSERT_NE(tiles.Banner, nullptr);  // our drawn banner ships with the game
    EXPECT_EQ(banner->GetComponent<engine::Image>()->sprite.get(), tiles.Banner);

    // Yes is subject to the same kind of input block as the icons, so the test waits before
    // pressing it.
    Advance(1);
    Popup()->OnYesButtonClick();
    Advance(0.5);
    // Unlike the catalogue's confirmation, which stays open behind the store, this one is gone
    // after Yes.
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(engine::AppStoreStandIn::OpenedStoreLinks(),
              std::vector<std::string>{"market://details?id=com.corridors.tiles&referrer=utm_source%3DSA%26"
                                       "utm_campaign%3DCORRIDORSSETTINGS"});

    // The next opening from anywhere else is a catalogue app's again.
    StackManager::Instance()->SpawnUIScreen(RedirectToStorePopup::kScreenName, false, true);
    ASSERT_NE(Popup(), nullptr);
    // If the flag stayed set, a popup opened by an ad strip would still be treated as the settings
    // row's.
    EXPECT_FALSE(Popup()->forSettingsRow);
}

// The selection is stored before the network is checked, so it is set even though the connection
// notice opens in place of the confirmation.
TEST_F(MoreGamesSettingsTest, WithoutANetworkTheTappedAppIsRememberedAndTheConnectionNoticeOpens) {
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    TapIcon("Lantern Paths");
    Advance(0.1);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    ASSERT_TRUE(Row().currentSelectedData);
    EXPECT_EQ(Row().currentSelectedData->googleUrl, "com.corridors.lantern");
}

}  // namespace
}  // namespace game::testing
