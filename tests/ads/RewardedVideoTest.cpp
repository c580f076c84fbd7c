#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdMobController.h"
#include "ads/AdMobController_Banner.h"
#include "ads/AdMobController_Interstitial.h"
#include "ads/AdsServices.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/services/ads/AdNetworkStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "frame/orientation/OrientationDetector.h"
#include "tests/shared/VideoAds.h"

namespace game {
namespace {

using engine::ads::AdNetwork;

class RewardedVideoTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        saved_ = AdsServices::Get();
        // Starts from empty services so that the three hooks below are the only ones set; the
        // originals go back in TearDown, since the hooks capture this fixture.
        AdsServices::Get() = AdsServices{};
        AdsServices::Get().LogFirebaseEvent = [this](std::string_view name) { events_.emplace_back(name); };
        AdsServices::Get().UpdateTotalAdsSeen = [this](AdPlacement) { ++seen_; };
        // Reads the member when called, not when installed, so a test can change the consent
        // choice after SetUp.
        AdsServices::Get().AdsPersonalized = [this]() -> std::optional<bool> { return personalized_; };
        ads_ = &Make("AdsManager").AddComponent<AdMobController>();
    }
    void TearDown() override {
        AdsServices::Get() = saved_;
        AppFixture::TearDown();
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const std::string& e : events_) n += e == name ? 1 : 0;
        return n;
    }
    // Shows the ready video and steps to just before and just after its answer.
    void ShowAndCloseAt(AdPlacement placement) {
        // A failed assertion here returns from this helper alone; the calling test carries on and
        // reports its own failures too.
        ASSERT_TRUE(ads_->IsAdAvailable());
        ads_->ShowRewardedVideo(placement);
        Step(2);  // the video closes on the next frame, and is handled at that frame's end
    }

    AdMobController* ads_ = nullptr;
    AdsServices saved_;
    std::vector<std::string> events_;
    int seen_ = 0;
    std::optional<bool> personalized_ = true;
};

TEST_F(RewardedVideoTest, TheStartAnswersAFrameLaterAndTheFirstVideoLoadsFourSecondsAfterIt) {
    // The banner and interstitial controllers sit on separate objects, which shows that the start
    // reaches them without their sharing an object with the video controller.
    auto& banner = Make("Banner").AddComponent<AdMobController_Banner>();
    auto& interstitial = Make("Interstitial").AddComponent<AdMobController_Interstitial>();
    AdMobController::Init();
    EXPECT_FALSE(AdMobController::isAdsInitialize()) << "never inside the call that asked";
    Step();
    EXPECT_TRUE(AdMobController::isAdsInitialize());
    EXPECT_TRUE(banner.isInitialized);
    EXPECT_TRUE(interstitial.isInitialize);
    EXPECT_EQ(Count("ads_init_done"), 1);

    // The request is due 4 + 0.5 = 4.5 s after the start, so it is absent at 4.4 s and present at
    // 4.6 s.
    Advance(4.4);
    EXPECT_EQ(ads_->videoRequests, 0);
    Advance(0.2);
    EXPECT_EQ(ads_->videoRequests, 1) << "4 s to the unit's choice, half a second more to the request";
    Step(2);
    EXPECT_TRUE(ads_->IsAdAvailable());

    AdMobController::Init();  // a second start changes nothing
    // Five seconds is longer than the whole start delay, so a second start that had been accepted
    // would have added a request by now.
    Advance(5);
    EXPECT_EQ(Count("ads_init_start"), 1);
    EXPECT_EQ(ads_->videoRequests, 1);
}

TEST_F(RewardedVideoTest, OfflineNothingStarts) {
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    AdMobController::Init();
    // Six seconds outlasts the 4.5 s an online start needs before its first request.
    Advance(6);
    EXPECT_FALSE(AdMobController::isAdsInitialize());
    EXPECT_EQ(ads_->videoRequests, 0);
    EXPECT_FALSE(ads_->IsAdAvailable());
}

TEST_F(RewardedVideoTest, BothListenersHearTheVideoThreeTenthsAfterItClosedAndASecondAskSoonAfterIsLogged) {
    testing::StartVideoAds();
    std::vector<AdPlacement> first, second;
    // The returned subscriptions are kept in locals so that both stay alive until the test ends.
    auto a = AdMobController::OnAdVideoCompleted.Subscribe([&](AdPlacement p) { first.push_back(p); });
    auto b = AdMobController::OnAdVideoCompleted.Subscribe([&](AdPlacement p) { second.push_back(p); });
    ShowAndCloseAt(AdPlacement::LevelCompletedPopup);
    Advance(0.25);
    EXPECT_TRUE(first.empty()) << "the answer waits 0.3 s after the close";
    Advance(0.1);
    EXPECT_EQ(first, std::vector<AdPlacement>{AdPlacement::LevelCompletedPopup});
    EXPECT_EQ(second, first) << "every listener hears every video; each pays only for its own";
    EXPECT_EQ(seen_, 1);
    EXPECT_FALSE(ads_->IsAdAvailable()) << "the next video is asked for 1 s after the answer";
    Advance(1.1);
    EXPECT_TRUE(ads_->IsAdAvailable());

    // About 4.5 s have passed since the close, inside the 10 s window, so this ask is logged.
    // Eleven more seconds put the next ask outside it, even counted from a video that this second
    // ask may have started.
    Advance(3);
    ads_->ShowRewardedVideo(AdPlacement::HintPower);
    EXPECT_EQ(Count("watch_video_click_instant"), 1) << "asked again within 10 s of the close";
    Advance(11);
    ads_->ShowRewardedVideo(AdPlacement::HintPower);
    EXPECT_EQ(Count("watch_video_click_instant"), 1);
}

TEST_F(RewardedVideoTest, AnEarlyCloseFailsThePlacementAndNoListenerMeansNothingIsCounted) {
    testing::StartVideoAds();
    // No completion listener is subscribed yet, so the finished video adds neither a seen ad nor a
    // rewarded event.
    ShowAndCloseAt(AdPlacement::LevelCompletedPopup);
    Advance(0.5);
    EXPECT_EQ(seen_, 0) << "nobody heard it";
    EXPECT_EQ(Count("ads_video_rewarded"), 0);

    // Leaves time for the next video, requested 1 s after the answer, to load; the second showing
    // asserts that one is ready.
    Advance(1.5);
    std::vector<AdPlacement> failed, completed;
    auto f = AdMobController::OnAdVideoFailed.Subscribe([&](AdPlacement p) { failed.push_back(p); });
    auto c = AdMobController::OnAdVideoCompleted.Subscribe([&](AdPlacement p) { completed.push_back(p); });
    // Set after the first showing, so the same controller sees one video finish and the next one
    // close early. The failure waits the same 0.3 s as a completion.
    AdMobController::videoFails = true;
    ShowAndCloseAt(AdPlacement::RescueTimePopup);
    Advance(0.25);
    EXPECT_TRUE(failed.empty());
    Advance(0.1);
    EXPECT_EQ(failed, std::vector<AdPlacement>{AdPlacement::RescueTimePopup});
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Count("ads_video_cancel"), 1);
}

TEST_F(RewardedVideoTest, AVideoTheNetworkWillNotShowTellsTheScreenAndReloads) {
    testing::StartVideoAds();
    std::vector<AdPlacement> failed, completed;
    auto f = AdMobController::OnAdVideoFailed.Subscribe([&](AdPlacement p) { failed.push_back(p); });
    auto c = AdMobController::OnAdVideoCompleted.Subscribe([&](AdPlacement p) { completed.push_back(p); });
    const int requests = ads_->videoRequests;
    // A refused show has no close to wait for, so the failure is heard within 0.1 s rather than
    // after 0.3 s, and the replacement is requested about a second later.
    AdMobController::videoShowFails = true;
    ads_->ShowRewardedVideo(AdPlacement::RescueTimePopup);
    Advance(0.1);
    EXPECT_EQ(failed, std::vector<AdPlacement>{AdPlacement::RescueTimePopup});
    EXPECT_TRUE(completed.empty());
    Advance(1.0);
    EXPECT_EQ(ads_->videoRequests, requests + 1) << "a fresh video is asked for";
}

TEST_F(RewardedVideoTest, AFailedLoadIsNotRetriedUntilATrigger) {
    testing::StartVideoAds(false);
    const int requests = ads_->videoRequests;
    // Two minutes is far longer than the reload delays seen elsewhere here, so a timed retry would
    // have raised the count.
    Advance(120);
    EXPECT_EQ(ads_->videoRequests, requests);
    EXPECT_FALSE(ads_->VideoRequested);
    EXPECT_FALSE(ads_->IsAdAvailable());
}

TEST_F(RewardedVideoTest, RequestsCarryTheConsentChoiceAsNpa) {
    struct Case {
        std::optional<bool> personalized;
        const char* npa;
    };
    // An unanswered consent question counts as a refusal: only an explicit true sends "0".
    for (const Case c : {Case{true, "0"}, Case{false, "1"}, Case{std::nullopt, "1"}}) {
        personalized_ = c.personalized;
        testing::StartVideoAds();
        ASSERT_FALSE(AdNetwork::Requests().empty());
        // Requests pile up across the rows, so the last one is the one made under the current
        // choice.
        EXPECT_EQ(AdNetwork::Requests().back().extras.at("npa"), c.npa);
    }
}

TEST_F(RewardedVideoTest, TimeAwayIsTakenOffTheVideosLifeAndItReloadsWhenItRunsOut) {
    testing::StartVideoAds();
    const int requests = ads_->videoRequests;
    EXPECT_EQ(ads_->VideoCountDown, 60);
    // The game went away 30 minutes and 59 seconds ago and comes back now.
    ads_->pauseTime = engine::Time::realtimeSinceStartup - 30 * 60 - 59;
    ads_->OnApplicationPause(false);
    EXPECT_EQ(ads_->VideoCountDown, 30) << "whole minutes away only";
    // After 29 min 1 s the video still has time left. Another 60 s makes 30 min 1 s, past the end
    // of its life.
    Advance(29 * 60 + 1);
    EXPECT_EQ(ads_->videoRequests, requests);
    Advance(60);
    EXPECT_FALSE(ads_->IsAdAvailable()) << "at zero the video is thrown away";
    EXPECT_EQ(Count("ads_video_reload"), 1);
    Advance(1.1);
    EXPECT_EQ(ads_->videoRequests, requests + 1) << "and asked for again 1 s later";
}

TEST_F(RewardedVideoTest, ATurnDropsTheLoadedVideoUntilTheNextHasLoaded) {
    testing::StartVideoAds();
    // A slow load opens a gap in which the old video is gone and the new one is still on its way.
    // It is changed after the start so that the first video loads at the normal speed.
    AdNetwork::Settings().loadSeconds = 2.0f;
    OrientationDetector::OnOrientationChanged.Invoke(ScreenOrientation::LandscapeLeft);
    Advance(0.6);
    EXPECT_FALSE(ads_->IsAdAvailable());
    EXPECT_TRUE(ads_->VideoRequested);
    Advance(2.1);
    EXPECT_TRUE(ads_->IsAdAvailable());
}

TEST_F(RewardedVideoTest, TheConnectionsReturnAfterAnOfflinePauseReloads) {
    engine::Prefs::SetInt("GDPRPopup", 1);
    testing::StartVideoAds(false);
    const int requests = ads_->videoRequests;
    // Videos can load again from here, but a failed load is not retried by itself, so the count
    // stays put until the connection returns.
    AdMobController::videoFill = true;
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    Step(2);
    EXPECT_TRUE(ads_->isInternetFlag);
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    // The waits add up to 4 s: no request at 3.9 s, one at 4.2 s.
    Advance(3.9);
    EXPECT_EQ(ads_->videoRequests, requests);
    Advance(0.3);
    EXPECT_EQ(ads_->videoRequests, requests + 1) << "3 s to be sure of the connection, then 1 s";
    Step(2);
    EXPECT_TRUE(ads_->IsAdAvailable());
}

}  // namespace
}  // namespace game
