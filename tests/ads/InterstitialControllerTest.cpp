#include <gtest/gtest.h>

#include "ads/AdMobController.h"
#include "ads/AdMobController_Interstitial.h"
#include "ads/AdsAttemptCounter.h"
#include "ads/InterstitialAdsManager.h"
#include "engine/services/ads/AdNetworkStandIn.h"
#include "engine/testing/AppFixture.h"
#include "frame/sessions/SessionManager.h"

namespace game {
namespace {

class InterstitialControllerTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::ads::AdNetwork::Reset();
        AdsAttemptCounter::Reset();
        engine::GameObject& ads = Make("AdsManager");
        interstitial_ = &ads.AddComponent<AdMobController_Interstitial>();
        manager_ = &ads.AddComponent<InterstitialAdsManager>();
        // Every pacing read gets a default state, so levels 7 and 10 are the listed ones here
        // whatever progress is stored.
        InterstitialAdsManager::ReadPacingState = [](GameModes) { return InterstitialPacingState{}; };
    }
    void TearDown() override {
        InterstitialAdsManager::ReadPacingState = nullptr;
        AdsAttemptCounter::Reset();
        engine::ads::AdNetwork::Reset();
        AppFixture::TearDown();
    }
    AdMobController_Interstitial* interstitial_ = nullptr;
    InterstitialAdsManager* manager_ = nullptr;
};

TEST_F(InterstitialControllerTest, ALoadedInterstitialShowsOnAListedLevelAndIsAskedForAgainWhenAdsExpire) {
    interstitial_->LoadInterstitialAds();
    Step(2);
    EXPECT_EQ(interstitial_->interstitialRequests, 0) << "nothing before the network started";

    // The value is static and travels with the request as the text "1"; the end of the test puts
    // it back to 0 for later tests.
    AdMobController::npaValue = 1;
    interstitial_->Init();
    interstitial_->LoadInterstitialAds();
    Step(3);
    ASSERT_TRUE(interstitial_->IsAdAvailable());
    EXPECT_EQ(interstitial_->RefreshInterstitial, "Loaded");
    EXPECT_EQ(engine::ads::AdNetwork::Requests().back().extras.at("npa"), "1");

    // Three asks with the same loaded ad change one thing at a time: an unlisted level, a listed
    // level with the last argument true, then the same level with it false. The third alone shows.
    manager_->ShowAd(Ads_Location::ClassicLevelComplete, 8, GameModes::ClassicMode, false);
    EXPECT_FALSE(manager_->ShowingInterestitialAds) << "level 8 is not listed";
    manager_->ShowAd(Ads_Location::ClassicLevelComplete, 7, GameModes::ClassicMode, true);
    EXPECT_FALSE(manager_->ShowingInterestitialAds) << "only counting";
    manager_->ShowAd(Ads_Location::ClassicLevelComplete, 7, GameModes::ClassicMode, false);
    EXPECT_TRUE(manager_->ShowingInterestitialAds);
    EXPECT_TRUE(interstitial_->AdShowing);
    Step(3);
    EXPECT_FALSE(interstitial_->AdShowing);
    EXPECT_EQ(interstitial_->RefreshInterstitial, "Not Loaded");
    EXPECT_FALSE(interstitial_->IsAdAvailable());

    // The count is taken before the expiry so the check is relative. The new request is due 2 s
    // after the event: none at 1.9 s, one more at 2.1 s.
    const int requests = interstitial_->interstitialRequests;
    SessionManager::OnAdsExpireEvent.Invoke();
    EXPECT_EQ(interstitial_->RefreshInterstitial, "Expired");
    Advance(1.9);
    EXPECT_EQ(interstitial_->interstitialRequests, requests);
    Advance(0.2);
    EXPECT_EQ(interstitial_->interstitialRequests, requests + 1);
    AdMobController::npaValue = 0;
}

TEST_F(InterstitialControllerTest, OnlineResultsAskTheGateWithoutALevelAndLetTheCounterDecide) {
    // One attempt against a threshold of two fails and leaves the count at 1. The next increase
    // makes it 2, the gate passes and the count returns to 0 even though no ad is loaded.
    AdsAttemptCounter::_AttemptCountToShowAd = 2;
    AdsAttemptCounter::_AttemptCount = 1;
    manager_->ShowAd(Ads_Location::MultiplayerLevelComplete, -1, GameModes::ClassicMode, false);
    EXPECT_EQ(AdsAttemptCounter::AttemptCount(), 1) << "below the threshold";
    AdsAttemptCounter::IncreaseAttemptCount();
    manager_->ShowAd(Ads_Location::MultiplayerLevelComplete, -1, GameModes::ClassicMode, false);
    EXPECT_EQ(AdsAttemptCounter::AttemptCount(), 0) << "the counter passed and started again";
    EXPECT_FALSE(manager_->ShowingInterestitialAds) << "nothing loaded, nothing shown";
    // Five is well over the threshold, so had this location asked the counter it would have passed
    // and been reset to 0.
    AdsAttemptCounter::_AttemptCount = 5;
    manager_->ShowAd(Ads_Location::LevelFail, 20, GameModes::ClassicMode, false);
    EXPECT_EQ(AdsAttemptCounter::AttemptCount(), 5) << "other locations never ask";
}

}  // namespace
}  // namespace game
