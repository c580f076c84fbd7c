/*
 * Sets the alignment of the text on the same object when an orientation is applied, and does
 * nothing if there is no text.
 */
#include "frame/layout/levelLableOrientationController.h"

#include "engine/ui/widgets/Text.h"

namespace game {

void levelLableOrientationController::OnOrientationChanged(ScreenOrientation orientation) {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // Both portrait values centre the text; any other value aligns it left.
    const bool portrait =
        orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    text->alignment = portrait ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
}

}  // namespace game
