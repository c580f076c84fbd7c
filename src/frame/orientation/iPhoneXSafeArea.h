#pragma once
// Keeps its camera's viewport inside the safe area, following it whenever it changes. The engine has
// no cameras yet: the viewport the camera is to use is kept here for it to read.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class iPhoneXSafeArea final : public engine::Component {
public:
    // The viewport its camera is to use, as fractions of the screen.
    engine::Rect cameraViewport{0, 0, 1, 1};
    // The safe area last applied, in pixels.
    engine::Rect safeArea;

    void OnEnable() override;
    void Update() override;

private:
    void ApplySafeArea();
};

}  // namespace game
