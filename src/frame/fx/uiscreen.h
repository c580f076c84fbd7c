#pragma once
// A share button's target: captures the screen for the share sheet.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class uiscreen final : public engine::Component {
public:
    // (title, subject, message) for the share sheet, which captures the screen.
    static inline engine::Event<const std::string&, const std::string&, const std::string&>
        OnScreenCaptureRequestedEvent;

    void ScreenCapture();
    void ScreenAreaCapture() {}
};

}  // namespace game
