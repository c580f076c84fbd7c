#pragma once
// Clips the children of its object to its rectangle, for drawing and for hits. A turned mask clips to the
// bounds of its turned rectangle.

#include "engine/core/Watched.h"
#include "engine/core/objects/Component.h"

namespace engine {

class Mask : public Component {
public:
    UiRole uiRole() const override { return UiRole::Mask; }
    // Whether the mask's own image is drawn too.
    Watched<bool> showMaskGraphic{this, Change::Structure, true};
};

}  // namespace engine
