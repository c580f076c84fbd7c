#pragma once
// The orientation and pause hub. It polls the screen's shape five times a second and announces every
// turn, freezes and releases auto-rotation on request (the input gate freezes it while input is
// blocked), follows the device's own auto-rotate setting, keeps the screen's aspect flags and re-raises
// the engine's pause and focus notices for everything that cares about them.

#include <string>

#include "base/Singleton.h"
#include "engine/core/Event.h"
#include "frame/orientation/DeviceRotation.h"

namespace game {

enum class GameOrientation { Portrait = 1, Landscape = 2, AutoRotation = 3 };

class OrientationDetector final : public Singleton<OrientationDetector> {
public:
    static inline engine::Event<ScreenOrientation> OnOrientationChanged;
    static inline engine::Event<bool> OnApplicationPauseEvent;
    static inline engine::Event<bool> OnApplicationFocusEvent;

    float frequency = 0.2f;
    // The orientation last announced: only portrait or landscape left.
    ScreenOrientation currentOrientation = ScreenOrientation::Portrait;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    DeviceOrientation orientationDevice = DeviceOrientation::Portrait;
    DeviceOrientation currentOrientationDevice = DeviceOrientation::Portrait;
    bool isOrientationLocked = false;
    bool isHardLocked = false;
    bool IsAutoRotationActivated = true;
    std::string DeviceDefaultOrientation = "portrait";
    bool isExtraTallResolutionDetected = false;
    bool isShowBannerLongDevice = false;
    bool isShowBannerExtraLongDevice = false;
    bool isChromeOS = false;
    // The auto-rotate plug-in once it was opened (the desktop has no activity to hand it).
    bool pluginAutoRotation = false;

    GameOrientation gameOrientation() const { return _gameOrientation; }
    void SetGameOrientation(GameOrientation value) { _gameOrientation = value; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void LockOrientation(bool doHardLock);
    void UnlockOrientation(bool doForceUnlock);
    void LockOrientationToPortrait(bool doHardLock, ScreenOrientation current);

    // Whether the orientation last announced is a portrait one; portrait before the detector is up.
    static bool IsPortrait();
    // The screen's long side over its short side.
    static float ScreenAspectRatio();
    // Above this ratio a screen counts as extra tall.
    static constexpr float kExtraTallRatio = 1.8f;

private:
    void CheckOrientation();
    void ReadPlugin();
    void ApplyDeviceSetting();
    void ReadDeviceOrientation();
    static bool IsNativePopupOpen();

    GameOrientation _gameOrientation = GameOrientation::Portrait;
};

}  // namespace game
