#pragma once
// What a screen-space-camera canvas is seen through: a viewport on the screen (the safe area keeps it off
// the notch), or a render texture it draws into, cleared to its background colour. The UI's world units
// are screen pixels, so the point conversions are small.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    Color backgroundColor = Color::black();
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};  // viewport, as fractions of the screen
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* main();

    // The viewport in pixels of what it draws on (the screen or its texture).
    Rect pixelRect() const;
    // 0..1 across the viewport.
    Vector3 WorldToViewportPoint(Vector3 world) const;
};

}  // namespace engine
