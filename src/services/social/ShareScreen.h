#pragma once
// The whole screen captured as "CapturedScreen.png" in the data folder. The capture shares nothing: the
// share sheet goes through NativeShareController.

#include <string>

#include "base/Singleton.h"

namespace game {

class ShareScreen final : public Singleton<ShareScreen> {
public:
    // Waits for the end of the frame, then writes the capture; the texts are not used.
    void CaptureAndShareScreen(const std::string& title, const std::string& subject,
                               const std::string& message);

private:
    engine::Routine CaptureAndShareScreenCoroutine();
    engine::Routine CaptureScreenShot();
};

}  // namespace game
