#pragma once
// Keys and the pointer as seen in this frame, for code that polls in Update (the back key, arrows).

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    // Screen pixels, origin bottom-left.
    static Vector2 mousePosition();
    static int touchCount();
    // Screen pixels of the index-th finger down; zero beyond touchCount().
    static Vector2 GetTouchPosition(int index);
    // The wheel's movement in this frame; zero when it did not turn.
    static Vector2 mouseScrollDelta();
};

}  // namespace engine
