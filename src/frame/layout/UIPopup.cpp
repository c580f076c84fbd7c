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
    // Each axis grows by its own scale: the horizontal offsets by the x scale and the width, the
    // vertical ones by the y scale and the height.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    rect->SetOffsetMax({s.x * w, s.y * h});
    rect->SetOffsetMin({-(s.x * w), -(s.y * h)});
}

}  // namespace game
