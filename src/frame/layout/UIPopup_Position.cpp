/*
 * Moves the popup to the position stored for the orientation; without the flag, a rect transform
 * or an exact orientation it stays put.
 */
#include "frame/layout/UIPopup_Position.h"

#include "engine/ui/RectTransform.h"

namespace game {

void UIPopup_Position::OnOrientationChanged(ScreenOrientation orientation) {
    const auto landscape = ExactlyLandscape(orientation);
    if (!landscape || !doUpdatePosition || !meRectTransform) return;
    meRectTransform->SetAnchoredPosition(*landscape ? LandscapePosition : PortraitPostion);
}

}  // namespace game
