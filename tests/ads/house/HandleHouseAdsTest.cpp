/*
 * Drives one house banner through a full round of its app slots and then through taps, reading the
 * result from the list of store links that were opened. Hiding and showing the object is what
 * moves the banner on, so the slot on show decides which link a tap opens. The recorded links and
 * the input gate are shared static state, so both are reset around the test.
 */
#include <gtest/gtest.h>

#include "ads/house/HandleHouseAds.h"
#include "engine/device/Device.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/testing/AppFixture.h"
#include "frame/stack/InputController.h"

namespace game {
namespace {

class HandleHouseAdsTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::AppStoreStandIn::Reset();
        InputController::ResetGate();
    }
    void TearDown() override {
        engine::AppStoreStandIn::Reset();
        InputController::ResetGate();
        AppFixture::TearDown();
    }
};

TEST_F(HandleHouseAdsTest, TheBannerCyclesThroughItsEightSlotsAndATapOpensTheShownApp) {
    engine::GameObject& object = Make("HouseBanner");
    auto& banner = object.AddComponent<HandleHouseAds>();
    // Adding the component already shows slot 1, so eight toggles give nine entries and shown[8]
    // is the wrap back to the start.
    std::vector<std::string> shown{banner.url};
    for (int i = 0; i < 8; ++i) {
        object.SetActive(false);
        object.SetActive(true);
        shown.push_back(banner.url);
    }
    const auto& slots = HandleHouseAds::SlotPackages();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(shown[i], slots[i]) << "slot " << i + 1;
    EXPECT_EQ(shown[8], slots[0]) << "after slot 8 comes slot 1";

    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    banner.HouseAdClicked();
    banner.HouseAdClicked();  // blocked by the first tap's input gate
    Advance(1);
    ASSERT_EQ(engine::AppStoreStandIn::OpenedStoreLinks().size(), 1u) << "no network test before the store";
    EXPECT_EQ(
        engine::AppStoreStandIn::OpenedStoreLinks()[0],
        "market://details?id=" + slots[0] + "&referrer=utm_source%3DSA%26utm_campaign%3DCORRIDORSHOUSE");
    engine::Device::SetReachability(std::nullopt);

    // An empty id and one with a space or "&" open nothing, so the count stays at 1.
    banner.OpenClickedBannerURL("");
    banner.OpenClickedBannerURL("bad id&x=1");
    EXPECT_EQ(engine::AppStoreStandIn::OpenedStoreLinks().size(), 1u);
}

}  // namespace
}  // namespace game
