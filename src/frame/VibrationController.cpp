/*
 * Routes vibration requests to a small set of device functions, which on this platform report no
 * vibrator and do nothing. Start stores the answer once in isSupportVibation.
 */
#include "frame/VibrationController.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {
bool DeviceHasVibrator() { return false; }
void DeviceVibrate(std::int64_t) {}
void DeviceVibratePattern(const std::vector<std::int64_t>&, int) {}
void DeviceCancelVibration() {}
}  // namespace

void VibrationController::Start() {
    isSupportVibation = false;
    isSupportVibation = HasVibrator();
}

bool VibrationController::HasVibrator() const { return DeviceHasVibrator(); }

void VibrationController::Vibrate(std::int64_t milliseconds) {
    // Every hit and teleport vibrates: this is routine, not an error.
    engine::Log::Debug("Vibration InMethod " + std::to_string(milliseconds));
    // The stored support flag is not consulted, so the request reaches the device function on
    // every call.
    DeviceVibrate(milliseconds);
}

void VibrationController::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    DeviceVibratePattern(pattern, repeat);
}

void VibrationController::vibrator_Cancel() { DeviceCancelVibration(); }

}  // namespace game
