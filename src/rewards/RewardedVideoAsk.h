#pragma once
// The steps every "watch a video" button of the reward popups takes before a video plays: without a
// connection the connection-lost popup opens, without a loaded video the watch-more popup does.

#include "ads/AdPlacement.h"
#include "engine/platform/Screen.h"

namespace game {

class AdMobController;

namespace rewarded_video {

// Whether the gift popups may ask for a video: the player is online, or this is a creator's build.
bool Online();

// The ad service when a video for `placement` can be shown now; otherwise null, with the player told
// why. `online` is the caller's own reading of the connection.
AdMobController* ReadyToShow(AdPlacement placement, bool online);

bool IsLandscape(engine::ScreenOrientation orientation);

}  // namespace rewarded_video

}  // namespace game
