/*
 * Works out how many pixels one canvas unit takes and hands that to the root canvas on the same
 * object.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/objects/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float m = Mathf::Clamp01(match);
    // Blending logarithms weighs doubling and halving equally: 1280x1136 against 640x1136 at match
    // 0.5 gives logs 1 and 0, so 2^0.5, about 1.41.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, m));
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenPixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return ScaleFor(screenPixels, referenceResolution, matchWidthOrHeight);
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    canvas->SetScaleFactor(ComputeScaleFactor(canvas->PixelSize()));
    canvas->FitToScreen();
}

}  // namespace engine
