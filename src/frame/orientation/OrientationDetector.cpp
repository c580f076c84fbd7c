/*
 * Keeps the last accepted screen and device orientation and compares them with fresh readings on a
 * repeating timer, raising the change event when either differs. Awake applies the device's
 * rotation setting and starts the timer, but only in automatic rotation mode; regaining focus
 * applies the setting again. Locks work by giving DeviceRotation a fixed orientation, and
 * unlocking hands it back to automatic rotation. A hard lock outlasts ordinary unlock calls until
 * one is forced.
 */
#include "frame/orientation/OrientationDetector.h"

#include <algorithm>
#include <string>

#include "base/views/ProfileView.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

namespace {

constexpr float kShortRatio = 1.4f;
constexpr float kBannerLongRatio = 2.0f;
constexpr float kBannerExtraLongRatio = 2.1f;
constexpr float kFirstPollDelay = 2.0f;

// Folds four orientations into two: landscape right reads as landscape left and upside down as
// portrait. A half turn is therefore visible only through the device orientation.
ScreenOrientation ShapeOfScreen() {
    return DeviceRotation::screenIsWide() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace

bool OrientationDetector::IsPortrait() {
    if (!Exists()) return true;
    const ScreenOrientation o = Instance().currentOrientation;
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

float OrientationDetector::ScreenAspectRatio() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // The floor of 1 avoids dividing by zero when a side is reported as 0.
    const float shortSide = std::max(1.0f, std::min(w, h));
    return std::max(w, h) / shortSide;
}

void OrientationDetector::Awake() {
    RegisterOrRemove();
    // A duplicate that did not become the instance stops here, so it neither polls nor touches the
    // rotation.
    if (instance_.get() != this) return;
    RegisterMethod("CheckOrientation", &OrientationDetector::CheckOrientation);
    if (_gameOrientation != GameOrientation::AutoRotation) return;
    // The desktop is never a Chrome OS device; isChromeOS stays as the scene set it.
    if (isChromeOS) return;
    ReadPlugin();
    ApplyDeviceSetting();
    InvokeRepeating("CheckOrientation", kFirstPollDelay, frequency);
}

void OrientationDetector::Start() {
    const float ratio = ScreenAspectRatio();
    // A negative match means the canvas is left alone. For example, 2340 by 1080 gives about 2.17,
    // which selects 0.77 and sets both banner flags, while 1024 by 768 gives about 1.33 and
    // selects 0.79.
    float match = -1;
    if (ratio > kExtraTallRatio) {
        isExtraTallResolutionDetected = true;
        match = 0.77f;
    } else if (ratio < kShortRatio) {
        match = 0.79f;
    }
    if (match >= 0 && _gameOrientation == GameOrientation::AutoRotation &&
        currentOrientation == ScreenOrientation::LandscapeLeft) {
        if (const ProfileView* profile = ProfileView::Current(); profile && profile->MainCanvas()) {
            if (auto* scaler = profile->MainCanvas()->GetComponent<engine::CanvasScaler>())
                scaler->matchWidthOrHeight = match;
        }
    }
    isShowBannerLongDevice = ratio >= kBannerLongRatio;
    isShowBannerExtraLongDevice = ratio >= kBannerExtraLongRatio;
}

void OrientationDetector::ReadPlugin() {
    pluginAutoRotation = true;
    IsAutoRotationActivated = DeviceRotation::getOrientationFlag();
    DeviceDefaultOrientation = DeviceRotation::getScreenOrientation();
}

void OrientationDetector::ApplyDeviceSetting() {
    if (IsAutoRotationActivated) {
        orientation = currentOrientation = ShapeOfScreen();
        // Until the rotation is released the screen keeps the shape it has now.
        DeviceRotation::SetOrientation(currentOrientation);
        // This call can return without releasing anything, for instance under a hard lock, which
        // is why the fixed orientation is set first.
        UnlockOrientation(false);
        return;
    }
    const ScreenOrientation natural = DeviceDefaultOrientation == "portrait"
                                          ? ScreenOrientation::Portrait
                                          : ScreenOrientation::LandscapeLeft;
    DeviceRotation::SetOrientation(natural);
    orientation = currentOrientation = natural;
}

void OrientationDetector::ReadDeviceOrientation() {
    const DeviceOrientation device = DeviceRotation::deviceOrientation();
    if (device == DeviceOrientation::Unknown || device == DeviceOrientation::FaceUp ||
        device == DeviceOrientation::FaceDown) {
        return;
    }
    orientationDevice = device;
}

void OrientationDetector::CheckOrientation() {
    if (isChromeOS) {
        orientation = ScreenOrientation::Portrait;
        return;
    }
    orientation = ShapeOfScreen();
    ReadDeviceOrientation();
    // The device is compared as well as the shape, so the event can fire with an unchanged shape.
    // If a portrait screen is locked and the window becomes wide, the device turns to landscape
    // left and listeners are told portrait again.
    if (orientation == currentOrientation && orientationDevice == currentOrientationDevice) return;
    // Both fields are updated before the event, so listeners that read the detector see the new
    // values.
    currentOrientation = orientation;
    currentOrientationDevice = orientationDevice;
    engine::Log::Debug(std::string("orientation: ") +
                       (orientation == ScreenOrientation::LandscapeLeft ? "landscape" : "portrait"));
    OnOrientationChanged.Invoke(orientation);
}

void OrientationDetector::OnApplicationPause(bool paused) {
    OnApplicationPauseEvent.Invoke(paused);
}

void OrientationDetector::OnApplicationFocus(bool focused) {
    OnApplicationFocusEvent.Invoke(focused);
    if (_gameOrientation != GameOrientation::AutoRotation || !focused) return;
    // The setting is read again because it may have changed while the application was in the
    // background. Applying it can also release a lock that is not hard.
    if (!isChromeOS && pluginAutoRotation) ReadPlugin();
    ApplyDeviceSetting();
}

bool OrientationDetector::IsNativePopupOpen() {
    const ProfileView* profile = ProfileView::Current();
    return profile && profile->isNativePopupOpens();
}

void OrientationDetector::LockOrientation(bool doHardLock) {
    if (IsNativePopupOpen() || _gameOrientation != GameOrientation::AutoRotation || isChromeOS) return;
    if (doHardLock) isHardLocked = true;
    DeviceRotation::SetAutorotateAll(false);
    DeviceRotation::SetOrientation(currentOrientation);
    isOrientationLocked = true;
}

void OrientationDetector::UnlockOrientation(bool doForceUnlock) {
    if (IsNativePopupOpen() || _gameOrientation != GameOrientation::AutoRotation || isChromeOS) return;
    // The preference defaults to 0, so rotation stays unreleased until it has been stored as 1.
    if (engine::Prefs::GetInt("GDPRPopup", 0) != 1) return;
    // A forced unlock clears the hard lock even when the device setting is off and the next check
    // keeps the screen fixed.
    if (doForceUnlock) isHardLocked = false;
    if (!IsAutoRotationActivated || isHardLocked) return;
    DeviceRotation::SetAutorotateAll(true);
    DeviceRotation::SetOrientation(ScreenOrientation::AutoRotation);
    isOrientationLocked = false;
}

void OrientationDetector::LockOrientationToPortrait(bool doHardLock, ScreenOrientation current) {
    // A request that is not hard still becomes a hard lock here, but it passes through
    // LockOrientation's checks; the path below does not.
    if (currentOrientation != ScreenOrientation::LandscapeLeft && !doHardLock) {
        LockOrientation(true);
        return;
    }
    isHardLocked = true;
    DeviceRotation::autorotateToPortrait = DeviceRotation::autorotateToPortraitUpsideDown = true;
    DeviceRotation::autorotateToLandscapeLeft = DeviceRotation::autorotateToLandscapeRight = false;
    currentOrientation = current;
    DeviceRotation::SetOrientation(ScreenOrientation::Portrait);
    ReadDeviceOrientation();
    isOrientationLocked = true;
    // Storing the device reading keeps the next poll from announcing the same device turn twice.
    // The caller's value is what gets announced, while the screen itself is fixed to portrait.
    currentOrientationDevice = orientationDevice;
    OnOrientationChanged.Invoke(currentOrientation);
}

}  // namespace game
