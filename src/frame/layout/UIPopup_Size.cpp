/*
 * Gives the popup the size stored for the orientation, and leaves it alone when the value is
 * neither portrait nor landscape.
 */
#include "frame/layout/UIPopup_Size.h"

#include "engine/ui/RectTransform.h"

namespace game {

void UIPopup_Size::OnOrientationChanged(ScreenOrientation orientation) {
    const auto landscape = ExactlyLandscape(orientation);
    if (!landscape || !meRectTransform) return;
    meRectTransform->SetSizeDelta(*landscape ? LandscapeSize : PortraitSize);
}

}  // namespace game
