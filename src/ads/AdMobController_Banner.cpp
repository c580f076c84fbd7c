#include "ads/AdMobController_Banner.h"

#include "frame/stack/StackManager.h"

namespace game {

void AdMobController_Banner::Awake() {
    if (!instance_) instance_ = this;
    RegisterMethod("UpdateAdsDisplayState", &AdMobController_Banner::UpdateAdsDisplayState);
}

void AdMobController_Banner::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

void AdMobController_Banner::CheckForCircle() {
    StackManager* stack = StackManager::Instance();
    if (!stack || !stack->PeekScreen()) return;
    CancelInvoke("UpdateAdsDisplayState");
    Invoke("UpdateAdsDisplayState", 0);
}

void AdMobController_Banner::ShowBanner(bool isShowing) {
    showing_ = isShowing;
    OnBannerShowingEvent.Invoke(isShowing);
}

// No banner network runs on the desktop: the banner stays hidden, and says so.
void AdMobController_Banner::UpdateAdsDisplayState() {
    ShowBanner(false);
}

}  // namespace game
