/*
 * Checks shared by the buttons that offer a rewarded video. ReadyToShow tests the connection first
 * and the ad second, so an offline player sees only the connection popup.
 */
#include "rewards/RewardedVideoAsk.h"

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game::rewarded_video {

bool Online() {
    const UserProfile* profile = UserProfile::Instance();
    return (profile && profile->isInternetAvailable()) || Constants::isCreator;
}

// A null result means a popup has been requested where possible, so callers just stop. The caller
// still has to start the video itself.
AdMobController* ReadyToShow(AdPlacement placement, bool online) {
    if (!online) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return nullptr;
    }
    AdMobController* ads = AdMobController::instance();
    if (!ads || !ads->IsAdAvailable()) {
        WatchMoreVideosPopup::Open(placement);
        return nullptr;
    }
    return ads;
}

bool IsLandscape(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::LandscapeLeft ||
           orientation == engine::ScreenOrientation::LandscapeRight;
}

}  // namespace game::rewarded_video
