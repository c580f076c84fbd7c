#include "frame/layout/UIPopup.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIPopup::OnOrientationChanged(ScreenOrientation orientation) {
    const auto landscape = ExactlyLandscape(orientation);
    if (landscape && doUpdateScale) transform().localScale = *landscape ? LandscapeScale : PortraitScale;
    if (!doEnableStretch) return;
    engine::RectTransform* rect = FindRect();
    if (!rect) return;
    const engine::Vector3 s = transform().localScale;
    if (s.x == 1 && s.y == 1 && s.z == 1) {
        rect->SetOffsetMax({0, 0});
        rect->SetOffsetMin({0, 0});
        return;
    }
    // The popups are laid out for this crossing: the horizontal offsets take the y scale and the
    // screen's height, the vertical ones the x scale and its width, so a popup stretched in portrait
    // still covers the screen once it turns.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    rect->SetOffsetMax({s.y * h, s.x * w});
    rect->SetOffsetMin({-(s.y * h), -(s.x * w)});
}

}  // namespace game
