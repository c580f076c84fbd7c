#pragma once
// Overlap tests of turned boxes and circles in the plane.

#include "engine/core/Math.h"

namespace engine::shapes2d {

bool CircleCircle(Vector2 a, float ra, Vector2 b, float rb);
bool CircleBox(Vector2 centre, float radius, Vector2 boxCentre, Vector2 half, float degrees);
bool BoxBox(Vector2 ca, Vector2 ha, float da, Vector2 cb, Vector2 hb, float db);

}  // namespace engine::shapes2d
