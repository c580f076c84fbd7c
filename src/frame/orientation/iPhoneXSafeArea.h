#pragma once
// Keeps its camera's viewport inside the safe area, following it whenever it changes; the canvases
// drawn through that camera stay out of the notch.

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Camera;
}

namespace game {

class iPhoneXSafeArea final : public engine::Component {
public:
    engine::Camera* thisCamera = nullptr;
    // The viewport last given to the camera, as fractions of the screen.
    engine::Rect cameraViewport{0, 0, 1, 1};
    // The safe area last applied, in pixels.
    engine::Rect safeArea;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ApplySafeArea();
};

}  // namespace game
