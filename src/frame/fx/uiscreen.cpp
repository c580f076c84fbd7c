/*
 * Turns a share request into a static event with fixed texts, leaving the work to its subscribers.
 */
#include "frame/fx/uiscreen.h"

namespace game {

void uiscreen::ScreenCapture() {
    OnScreenCaptureRequestedEvent.Invoke("title", "subject", "message");
}

}  // namespace game
