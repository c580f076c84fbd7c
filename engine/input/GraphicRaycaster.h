#pragma once
// The switch that lets pointer events reach a canvas's graphics. The nearest raycaster above a graphic
// decides; a disabled one makes its whole screen deaf to the pointer (the screen stack turns covered
// screens off this way). Graphics with no raycaster above them are never hit.

#include "engine/core/objects/Component.h"

namespace engine {

class GraphicRaycaster : public Component {};

}  // namespace engine
