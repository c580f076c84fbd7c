#pragma once
// On an icon of a more-games screen: on screens narrower than 1.4 : 1 the icon is drawn at 0.85, and
// when that changes its scale the screens' landscape strips are re-aligned to the pages.

#include "engine/core/objects/Component.h"

namespace game {

class IconSizeHandler final : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

    void OnScreenSizeChangedOtherPlategorm();
    // The same rescaling for any width, never below 0.8; nothing calls it.
    void OnScreenSizeChanged();

    // The scale for a screen of this width over height; none (keep the scale) from 1.4 on.
    static float ScaleFor(float ratio);
    static float ScaleForAnyRatio(float ratio);

private:
    void Apply(float scale);
};

}  // namespace game
