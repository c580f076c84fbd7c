#pragma once
// A share button's target: captures the screen for the share sheet.

#include "engine/core/Component.h"

namespace game {

class uiscreen final : public engine::Component {
public:
    void ScreenCapture();
    void ScreenAreaCapture() {}
};

}  // namespace game
