#include "frame/fx/uiscreen.h"

#include "services/ShareScreen.h"

namespace game {

void uiscreen::ScreenCapture() { ShareScreen::Instance().CaptureAndShareScreen("title", "subject", "message"); }

}  // namespace game
