/*
 * Answers polling code from the state the EventSystem holds, keeping none of its own. That state
 * changes when queued events are processed, so an injected event shows up only after that.
 */
#include "engine/input/Input.h"

#include "engine/input/EventSystem.h"

namespace engine {

bool Input::GetKey(KeyCode key) {
    return EventSystem::Get().KeyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return EventSystem::Get().KeyPressedThisFrame(key);
}
Vector2 Input::mousePosition() {
    return EventSystem::Get().lastPointerPosition();
}
int Input::touchCount() {
    return EventSystem::Get().touchCount();
}
Vector2 Input::GetTouchPosition(int index) {
    return EventSystem::Get().touchPosition(index);
}
Vector2 Input::mouseScrollDelta() {
    return EventSystem::Get().scrollDeltaThisFrame();
}

}  // namespace engine
