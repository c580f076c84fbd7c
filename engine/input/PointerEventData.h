#pragma once
// What a pointer handler learns about the press, drag or click it is told of. Positions are screen pixels
// with the origin at the bottom-left corner.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0;  // 0 is the top-most hit
    Vector2 screenPosition;
};

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, 0 and up the fingers of a touch screen
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
    Handle<GameObject> pointerPress;     // the object that took the press (and may get the click)
    Handle<GameObject> rawPointerPress;  // the object under the pointer at the press
    Handle<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    void Use() { used = true; }
};

}  // namespace engine
