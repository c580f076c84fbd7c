#pragma once
// The share sheet's screen capture: the whole screen as "CapturedScreen.png" in the data folder.

#include <string>

#include "base/Singleton.h"

namespace game {

class ShareScreen final : public Singleton<ShareScreen> {
public:
    // Waits for the end of the frame, then writes the capture; the texts are for the share sheet.
    void CaptureAndShareScreen(const std::string& title, const std::string& subject,
                               const std::string& message);

private:
    engine::Routine TakeScreenshotAndShare();
};

}  // namespace game
