#pragma once
// The ad network's start and loading, done at once for suites that need a video ready (or surely not
// ready) without stepping the clock through the network's waits. The clock does not move; one frame
// is stepped so the network's answers reach the controller.

namespace game {
class AdMobController;
}

namespace game::testing {

// Makes the controller when the scene has none, starts the network and loads the first video at once;
// with `ready` false every video load fails, so none is ready.
AdMobController& StartVideoAds(bool ready = true);
// Fill on or off from now on, and the current video follows at once: loaded when on, gone when off.
void SetVideoReady(bool ready);
// No video now, and a request in flight that answers (with the fill then set) after `seconds`.
void VideoOnTheWay(float seconds);

}  // namespace game::testing
