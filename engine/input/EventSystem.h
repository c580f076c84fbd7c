#pragma once
// Turns raw pointer and key events (from the window, or injected by tests) into handler calls on the
// top-most raycast target, once per frame before Update. Tests inject exactly what the window would.
//
//   auto& events = EventSystem::Get();
//   events.InjectPointerDown({270, 480});
//   events.InjectPointerUp({270, 480});
//   Step();  // the button under (270, 480) is clicked

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    EventSystem();
    static EventSystem& Get();

    // Pixels a pressed pointer travels before a drag begins.
    float pixelDragThreshold = 10;

    void InjectPointerDown(Vector2 screen, int pointerId = -1);
    void InjectPointerMove(Vector2 screen, int pointerId = -1);
    void InjectPointerUp(Vector2 screen, int pointerId = -1);
    void InjectScroll(Vector2 screen, Vector2 delta);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    void InjectText(std::string utf8);
    // A press and a release at the same place.
    void InjectClick(Vector2 screen, int pointerId = -1);
    // A press, moves in `steps` equal parts, and a release.
    void InjectDrag(Vector2 from, Vector2 to, int steps = 5, int pointerId = -1);

    // Handles everything queued now (the frame hook does this before Update).
    void ProcessQueued();

    // Every raycast target under the point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

    // Polled state (Input reads it).
    bool KeyHeld(KeyCode key) const { return held_.contains(key); }
    bool KeyPressedThisFrame(KeyCode key) const { return pressed_.contains(key); }
    Vector2 lastPointerPosition() const { return lastPosition_; }
    int touchCount() const;
    // Screen position of the index-th finger down (in the order the fingers are numbered); zero when
    // there are fewer fingers.
    Vector2 touchPosition(int index) const;
    // Wheel movement of this frame, summed over its events (y up is away from the player).
    Vector2 scrollDeltaThisFrame() const { return scrollDelta_; }

private:
    enum class Kind { Down, Move, Up, Scroll, KeyDown, KeyUp, Text };
    struct Raw {
        Kind kind;
        Vector2 position;
        int pointerId = -1;
        Vector2 delta;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    struct Pointer {
        bool pressed = false;
        PointerEventData data;
    };

    void BeginFrame();
    void Dispatch(const Raw& raw);
    void Press(Pointer& p, Vector2 position);
    void Drag(Pointer& p, Vector2 position);
    void Release(Pointer& p, Vector2 position);
    RaycastResult TopHit(Vector2 screen) const;

    std::deque<Raw> queue_;
    std::map<int, Pointer> pointers_;
    std::set<KeyCode> held_, pressed_;
    Vector2 lastPosition_;
    Vector2 scrollDelta_;
    Handle<GameObject> selected_;
    Subscription hook_;
};

}  // namespace engine
