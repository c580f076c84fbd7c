#include "ads/AdMobController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "frame/sessions/SessionManager.h"

namespace game {

namespace {
// The network starts once per run of the program, not once per scene.
unsigned long startedRun = 0;
}  // namespace

void AdMobController::Init() {
    startedRun = engine::Runtime::Current().serial();
    engine::Log::Info("ads: network started");
    if (AdMobController* controller = instance()) controller->RequestRewardedVideo();
}

bool AdMobController::isAdsInitialize() {
    return startedRun != 0 && startedRun == engine::Runtime::Current().serial();
}

void AdMobController::Awake() {
    if (!instance_) instance_ = this;
}

void AdMobController::OnEnable() {
    adsExpired_ = SessionManager::OnAdsExpireEvent.Subscribe([this] { RequestRewardedVideo(); });
}

void AdMobController::OnDisable() {
    adsExpired_.Reset();
}

void AdMobController::RequestRewardedVideo() {
    if (!isAdsInitialize()) return;
    ++videoRequests;
    engine::Log::Info("ads: rewarded video requested");
}

}  // namespace game
