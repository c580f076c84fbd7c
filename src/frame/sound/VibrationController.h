#pragma once
// The device's vibrator. Whether the device has one is asked once, when the controller starts; until
// then, and on devices without one, nothing vibrates.

#include <cstdint>
#include <vector>

#include "base/Singleton.h"

namespace game {

class VibrationController final : public Singleton<VibrationController> {
public:
    bool isSupportVibation = false;
    std::int64_t vibrateTime = 250;  // milliseconds

    void Start() override;

    bool HasVibrator() const;
    void Vibrate() { Vibrate(vibrateTime); }
    void Vibrate(std::int64_t milliseconds);
    // Lengths alternate pause and vibration; `repeat` is the index to repeat from, -1 for once.
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    void vibrator_Cancel();
    static bool isAndroid() { return true; }
};

}  // namespace game
