/*
 * Sets and clears the two lock flags, and only while the game is set to auto-rotate and not on
 * Chrome OS.
 */
#include "frame/OrientationDetector.h"

#include "engine/storage/Prefs.h"

namespace game {

void OrientationDetector::LockOrientation(bool doHardLock) {
    if (_gameOrientation != GameOrientation::AutoRotation || isChromeOS) return;
    if (doHardLock) isHardLocked = true;
    isOrientationLocked = true;
}

void OrientationDetector::UnlockOrientation(bool doForceUnlock) {
    if (_gameOrientation != GameOrientation::AutoRotation || isChromeOS) return;
    // A missing setting reads as 0, so unlocking, even forced, waits until 1 is stored.
    if (engine::Prefs::GetInt("GDPRPopup", 0) != 1) return;
    if (doForceUnlock) isHardLocked = false;
    if (IsAutoRotationActivated && !isHardLocked) isOrientationLocked = false;
}

}  // namespace game
