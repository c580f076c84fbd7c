#pragma once
// Clips the children of its object to its rectangle, for drawing and for hits. A turned mask clips to the
// bounds of its turned rectangle.

#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
public:
    // Whether the mask's own image is drawn too.
    bool showMaskGraphic = true;
};

}  // namespace engine
