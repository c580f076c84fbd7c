/*
 * Puts the banner controller and the overlay on one object and checks which overlay pieces are
 * active in the hierarchy as a banner and then a rewarded video come and go. The test changes
 * state on the banner or through the ad controller, then steps a frame before looking, because the
 * overlay follows that state rather than being called directly. Both ad kinds share the services
 * and network settings, which are global.
 */
#include <gtest/gtest.h>

#include "ads/AdMobController.h"
#include "ads/AdMobController_Banner.h"
#include "ads/AdScreenOverlay.h"
#include "ads/AdsServices.h"
#include "engine/core/objects/GameObject.h"
#include "engine/services/ads/AdNetworkStandIn.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/widgets/Button.h"
#include "tests/shared/VideoAds.h"

namespace game {
namespace {

class AdScreenOverlayTest : public engine::testing::AppFixture {
protected:
    bool Shown(const engine::Handle<engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
};

TEST_F(AdScreenOverlayTest, AFullScreenAdCoversTheWindowWhileItPlaysAndTheBannerSitsOnItsShapesStrip) {
    engine::GameObject& ads = Make("AdsManager");
    ads.AddComponent<AdMobController>();
    auto& banner = ads.AddComponent<AdMobController_Banner>();
    auto& overlay = ads.AddComponent<AdScreenOverlay>();
    testing::StartVideoAds();
    ASSERT_NE(banner.bannerView(), nullptr);
    EXPECT_FALSE(Shown(overlay.BannerBGPotrait)) << "no strip before the banner is judged to show";

    // Set by hand in place of a judgement, so the strip depends on this flag and the live view
    // alone.
    banner.bannerBGPotraitOn = true;
    Step();
    EXPECT_TRUE(Shown(overlay.BannerBGPotrait));
    EXPECT_FALSE(Shown(overlay.BannerBGLandscape));
    int clicks = 0;
    // The whole set of services is copied and put back after the press, because the hook holds a
    // reference to the local counter and must not outlive it.
    const AdsServices saved = AdsServices::Get();
    AdsServices::Get().UpdateTotalAdBannerClicked = [&clicks] { ++clicks; };
    overlay.BannerBGPotrait->FindChild("BannerView")->GetComponent<engine::Button>()->Press();
    Step();
    AdsServices::Get() = saved;
    EXPECT_EQ(clicks, 1) << "a tap on the drawn banner is the banner's click";
    banner.bannerView()->Hide();
    Step();
    EXPECT_FALSE(Shown(overlay.BannerBGPotrait)) << "a hidden banner leaves no empty strip";

    // With two seconds of play, the checks fall at about 1.9 s and 2.1 s, one on each side of the
    // end.
    engine::ads::AdNetwork::Settings().playSeconds = 2.0f;
    AdMobController::instance()->ShowRewardedVideo(AdPlacement::LevelCompletedPopup);
    Step();
    EXPECT_TRUE(Shown(overlay.FullScreenCover));
    Advance(1.9);
    EXPECT_TRUE(Shown(overlay.FullScreenCover));
    Advance(0.2);
    EXPECT_FALSE(Shown(overlay.FullScreenCover));
}

}  // namespace
}  // namespace game
