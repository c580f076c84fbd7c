/*
 * Brings the rewarded video to a chosen state: ready, unavailable or still loading. Fill and load
 * time are set before the load is asked for, and DeliverAndStep then hands the network's answers
 * to the controller. SetVideoReady starts everything when needed and otherwise reloads just when
 * the state differs; VideoOnTheWay asks for a load and returns without delivering it.
 */
#include "tests/shared/VideoAds.h"

#include "ads/AdMobController.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/services/ads/AdNetworkStandIn.h"

namespace game::testing {

namespace {

void DeliverAndStep() {
    engine::ads::AdNetwork::DeliverAll();
    // The controller takes the network's answers at the end of a frame.
    engine::Runtime::Current().StepFrames(1, 0.0);
}

AdMobController& Controller() {
    if (AdMobController* ads = AdMobController::instance()) return *ads;
    return engine::GameObject::Create("Ads").AddComponent<AdMobController>();
}

// A load asked for now, in place of the start's waits.
void LoadNow(AdMobController& ads) {
    ads.CancelInvoke("EnableVideoAds");
    ads.CancelInvoke("LoadRewardedAds");
    ads.VideoRequested = false;
    ads.EnableVideoAds();
    // Cancelled a second time, so that a load scheduled by EnableVideoAds does not follow the
    // direct one.
    ads.CancelInvoke("LoadRewardedAds");
    ads.LoadRewardedAds();
}

}  // namespace

AdMobController& StartVideoAds(bool ready) {
    AdMobController& ads = Controller();
    AdMobController::videoFill = ready;
    engine::ads::AdNetwork::Settings().loadSeconds = 0.0f;
    AdMobController::Init();
    DeliverAndStep();
    LoadNow(ads);
    DeliverAndStep();
    return ads;
}

void SetVideoReady(bool ready) {
    AdMobController* ads = AdMobController::instance();
    if (!ads || !AdMobController::isAdsInitialize()) {
        StartVideoAds(ready);
        return;
    }
    AdMobController::videoFill = ready;
    if (ads->IsAdAvailable() == ready) return;
    engine::ads::AdNetwork::Settings().loadSeconds = 0.0f;
    LoadNow(*ads);
    DeliverAndStep();
}

void VideoOnTheWay(float seconds) {
    // Starting without fill leaves no video ready, so the later load is the one on its way.
    AdMobController& ads = StartVideoAds(false);
    AdMobController::videoFill = true;
    engine::ads::AdNetwork::Settings().loadSeconds = seconds;
    LoadNow(ads);
}

}  // namespace game::testing
