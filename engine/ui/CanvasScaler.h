#pragma once
// Decides a root canvas's scale factor: constant, or from a reference resolution blending width and height.

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vector2 referenceResolution{640, 1136};
    // 0 follows the width, 1 the height; in between blends them on a log scale.
    float matchWidthOrHeight = 0;

    // The factor for a screen of the given pixel size.
    float ComputeScaleFactor(Vector2 screenPixels) const;
    static float ScaleFor(Vector2 screenPixels, Vector2 reference, float match);

    // Applies the factor to the canvas of this object, and places it.
    void Apply();
};

}  // namespace engine
