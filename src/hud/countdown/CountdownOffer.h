#pragma once
// The ten-second alert's video offer: once per attempt, and only when a video is ready right then.

#include "ads/AdMobController.h"
#include "board/scene/Gameplay.h"

namespace game {

// True when this alert shows the video button; counts the offer on the board either way it was due.
inline bool TakeExtraTimeOffer() {
    Gameplay* board = Gameplay::Instance();
    if (!board || board->outcome.extraTimerCall > 0) return false;
    board->outcome.CountExtraTimeOffer();
    const AdMobController* ads = AdMobController::instance();
    return ads && ads->IsAdAvailable();
}

}  // namespace game
