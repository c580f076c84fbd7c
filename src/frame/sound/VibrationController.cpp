#include "frame/sound/VibrationController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace game {

void VibrationController::Start() {
    isSupportVibation = false;
    isSupportVibation = HasVibrator();
}

bool VibrationController::HasVibrator() const {
    return engine::Device::HasVibrator();
}

void VibrationController::Vibrate(std::int64_t milliseconds) {
    // Every hit and teleport vibrates: this is routine, not an error.
    engine::Log::Debug("Vibration InMethod " + std::to_string(milliseconds));
    engine::Device::Vibrate(
        static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<int>::max())));
}

void VibrationController::Vibrate(const std::vector<std::int64_t>& pattern, int /*repeat*/) {
    // The device vibrates in single bursts: the pattern's vibrating parts (odd places) add up to one.
    std::int64_t total = 0;
    for (std::size_t i = 1; i < pattern.size(); i += 2) total += std::max<std::int64_t>(0, pattern[i]);
    if (total > 0) Vibrate(total);
}

void VibrationController::vibrator_Cancel() {}

}  // namespace game
