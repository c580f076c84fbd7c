#pragma once
// The menus' background: a square in portrait, a band along the bottom edge in landscape.

#include "frame/layout/OrientationLayout.h"

namespace game {

class UIBackground_New final : public OrientationLayout {
public:
    engine::RectTransform* rect = nullptr;

    void Awake() override { rect = FindRect(); }

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
};

}  // namespace game
