/*
 * Holds the orientation state in public fields and turns the pause and focus callbacks into
 * events. The lock and unlock methods change only the two lock flags; the orientation fields are
 * plain data that other code reads through the singleton.
 */
#pragma once
// The orientation and pause hub: the current orientation, the freeze and release of auto-rotation, and
// the pause and focus notices re-raised as static events.

#include "engine/core/Event.h"
#include "frame/Singleton.h"

namespace game {

// The platform's screen orientation values.
enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };
enum class DeviceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, FaceUp = 5, FaceDown = 6 };
// Numbered apart from the platform values: 3 is auto-rotation here but landscape left in the enums
// above, so never cast between them.
enum class GameOrientation { Portrait = 1, Landscape = 2, AutoRotation = 3 };

class OrientationDetector final : public Singleton<OrientationDetector> {
public:
    // The events are static, so subscribing does not need an instance.
    static inline engine::Event<ScreenOrientation> OnOrientationChanged;
    static inline engine::Event<bool> OnApplicationPauseEvent;
    static inline engine::Event<bool> OnApplicationFocusEvent;

    float frequency = 0.2f;
    ScreenOrientation currentOrientation = ScreenOrientation::Portrait;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    DeviceOrientation orientationDevice = DeviceOrientation::Portrait;
    DeviceOrientation currentOrientationDevice = DeviceOrientation::Portrait;
    bool isOrientationLocked = false;
    // Makes a lock survive an ordinary unlock: after LockOrientation(true),
    // UnlockOrientation(false) keeps both flags set, and UnlockOrientation(true) can clear them.
    bool isHardLocked = false;
    // While false, an unlock may still drop the hard lock but leaves isOrientationLocked set.
    bool IsAutoRotationActivated = true;
    bool isExtraTallResolutionDetected = false;
    bool isShowBannerLongDevice = false;
    bool isShowBannerExtraLongDevice = false;
    bool isChromeOS = false;

    GameOrientation gameOrientation() const { return _gameOrientation; }
    void SetGameOrientation(GameOrientation value) { _gameOrientation = value; }

    void LockOrientation(bool doHardLock);
    void UnlockOrientation(bool doForceUnlock);

    void OnApplicationPause(bool paused) override { OnApplicationPauseEvent.Invoke(paused); }
    void OnApplicationFocus(bool focused) override { OnApplicationFocusEvent.Invoke(focused); }

private:
    GameOrientation _gameOrientation = GameOrientation::Portrait;
};

}  // namespace game
