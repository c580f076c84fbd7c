#pragma once
// Which face and which tick sound a countdown drives follows the mode being played.

#include "base/ProfileEnums.h"
#include "board/scene/GameplaySteps.h"

namespace game {

inline GameModes CountdownMode() {
    return gameplay_steps::CurrentMode();
}

inline bool CountdownOnWatch() {
    return CountdownMode() == GameModes::EnemyMode;
}

// The face tweens by id: the watch's hand and fill in enemy mode, the gift ring's otherwise.
inline constexpr int kGiftRingFillTween = 360;
inline constexpr int kWatchHandTween = 361;
inline constexpr int kWatchFillTween = 362;
inline constexpr int kGiftRingHandTween = 363;

}  // namespace game
