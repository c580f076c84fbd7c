#pragma once
// The level's countdown: the watch face in enemy mode, the gift ring in classic and hard.

#include "base/Singleton.h"

namespace game {

class TimerController final : public Singleton<TimerController> {
public:
    // Back to no purpose and no time left; the faces stop.
    void ResetAllData() {}
};

}  // namespace game
