/*
 * Works out both scales once on waking and switches between them when the orientation is applied,
 * if doUpdateScale is set.
 */
#include "frame/layout/UIPopUpScale_Proportion.h"

#include "engine/core/objects/Transform.h"

namespace game {

void UIPopUpScale_Proportion::Awake() {
    originalScale = transform().localScale;
    // The multiplier is read only here, so it must be set before waking: 0.8 on a scale of 1 gives
    // 0.8.
    landscapeScale = {originalScale.x * LandscapeMultiplier, originalScale.y * LandscapeMultiplier,
                      originalScale.z * LandscapeMultiplier};
}

void UIPopUpScale_Proportion::OnOrientationChanged(ScreenOrientation orientation) {
    const auto landscape = ExactlyLandscape(orientation);
    if (!landscape || !doUpdateScale) return;
    transform().localScale = *landscape ? landscapeScale : originalScale;
}

}  // namespace game
