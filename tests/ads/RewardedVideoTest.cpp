#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdMobController.h"
#include "ads/AdsServices.h"
#include "engine/core/Time.h"
#include "engine/services/ads/AdNetworkStandIn.h"
#include "engine/testing/AppFixture.h"

namespace game {
namespace {

class RewardedVideoTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::ads::AdNetwork::Reset();
        saved_ = AdsServices::Get();
        AdsServices::Get() = AdsServices{};
        AdsServices::Get().LogFirebaseEvent = [this](std::string_view name) { events_.emplace_back(name); };
        AdsServices::Get().UpdateTotalAdsSeen = [this](AdPlacement) { ++seen_; };
        AdsServices::Get().AdsPersonalized = [this]() -> std::optional<bool> { return personalized_; };
        ads_ = &Make("AdsManager").AddComponent<AdMobController>();
    }
    void TearDown() override {
        AdMobController::videoShowFails = false;
        AdMobController::videoFails = false;
        AdsServices::Get() = saved_;
        engine::ads::AdNetwork::Reset();
        AppFixture::TearDown();
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const std::string& e : events_) n += e == name ? 1 : 0;
        return n;
    }

    AdMobController* ads_ = nullptr;
    AdsServices saved_;
    std::vector<std::string> events_;
    int seen_ = 0;
    std::optional<bool> personalized_ = true;
};

TEST_F(RewardedVideoTest, BothListenersHearTheVideoAndASecondAskSoonAfterIsLogged) {
    AdMobController::Init();
    std::vector<AdPlacement> first, second;
    auto a = AdMobController::OnAdVideoCompleted.Subscribe([&](AdPlacement p) { first.push_back(p); });
    auto b = AdMobController::OnAdVideoCompleted.Subscribe([&](AdPlacement p) { second.push_back(p); });
    ads_->ShowRewardedVideo(AdPlacement::LevelCompletedPopup);
    Advance(0.1);
    EXPECT_EQ(first, std::vector<AdPlacement>{AdPlacement::LevelCompletedPopup});
    EXPECT_EQ(second, first) << "every listener hears every video; each pays only for its own";
    EXPECT_EQ(seen_, 1);

    Advance(5);
    ads_->ShowRewardedVideo(AdPlacement::HintPower);
    EXPECT_EQ(Count("watch_video_click_instant"), 1) << "asked again within 10 s of the close";
    Advance(11);
    ads_->ShowRewardedVideo(AdPlacement::HintPower);
    EXPECT_EQ(Count("watch_video_click_instant"), 1);
}

TEST_F(RewardedVideoTest, NoListenerMeansNothingIsCounted) {
    AdMobController::Init();
    ads_->ShowRewardedVideo(AdPlacement::LevelCompletedPopup);
    Advance(0.1);
    EXPECT_EQ(seen_, 0);
    EXPECT_EQ(Count("ads_video_rewarded"), 0);
}

TEST_F(RewardedVideoTest, AVideoTheNetworkWillNotShowTellsTheScreenAndReloads) {
    AdMobController::Init();
    std::vector<AdPlacement> failed, completed;
    auto f = AdMobController::OnAdVideoFailed.Subscribe([&](AdPlacement p) { failed.push_back(p); });
    auto c = AdMobController::OnAdVideoCompleted.Subscribe([&](AdPlacement p) { completed.push_back(p); });
    const int requests = ads_->videoRequests;
    AdMobController::videoShowFails = true;
    ads_->ShowRewardedVideo(AdPlacement::RescueTimePopup);
    Advance(0.1);
    EXPECT_EQ(failed, std::vector<AdPlacement>{AdPlacement::RescueTimePopup});
    EXPECT_TRUE(completed.empty());
    Advance(1.0);
    EXPECT_EQ(ads_->videoRequests, requests + 1) << "a fresh video is asked for";
}

TEST_F(RewardedVideoTest, RequestsCarryTheConsentChoiceAsNpa) {
    struct Case {
        std::optional<bool> personalized;
        const char* npa;
    };
    for (const Case c : {Case{true, "0"}, Case{false, "1"}, Case{std::nullopt, "1"}}) {
        engine::ads::AdNetwork::Reset();
        personalized_ = c.personalized;
        AdMobController::Init();
        ASSERT_FALSE(engine::ads::AdNetwork::Requests().empty());
        EXPECT_EQ(engine::ads::AdNetwork::Requests().back().extras.at("npa"), c.npa);
    }
}

TEST_F(RewardedVideoTest, TimeAwayIsTakenOffTheVideosLifeAndItReloadsWhenItRunsOut) {
    AdMobController::Init();
    const int requests = ads_->videoRequests;
    EXPECT_EQ(ads_->VideoCountDown, 60);
    // The game went away 30 minutes and 59 seconds ago and comes back now.
    ads_->pauseTime = engine::Time::realtimeSinceStartup - 30 * 60 - 59;
    ads_->OnApplicationPause(false);
    EXPECT_EQ(ads_->VideoCountDown, 30) << "whole minutes away only";
    Advance(29 * 60 + 1);
    EXPECT_EQ(ads_->videoRequests, requests);
    Advance(60);
    EXPECT_EQ(ads_->videoRequests, requests + 1) << "at zero the video is thrown away and reloaded 1 s later";
    EXPECT_EQ(Count("ads_video_reload"), 1);
}

}  // namespace
}  // namespace game
