/*
 * Queues raw pointer, key and text events and turns them into handler calls from a frame hook that
 * runs before Update. Dispatch keeps one Pointer record per id. Press picks the objects that take
 * the press and the drag, and Drag and Release then work on those stored handles, whatever lies
 * under the pointer later. Pointer events go on to the SwipeDetector after the UI handlers have
 * run. Per-frame key and scroll state is cleared before the queue is handled, so Update sees what
 * arrived for this frame.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/RuntimeService.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/RaycastTargets.h"
#include "engine/input/SwipeDetector.h"

namespace engine {

namespace {

// The components of one object that implement a handler interface, enabled ones only.
template <class T>
std::vector<T*> HandlersOn(GameObject& object) {
    std::vector<T*> found;
    if (!object.activeInHierarchy()) return found;
    for (const auto& c : object.components()) {
        if (auto* h = dynamic_cast<T*>(c.get()); h && c->enabled()) found.push_back(h);
    }
    return found;
}

// The first object from `object` up through its parents with a handler of the kind.
template <class T>
GameObject* HandlerObject(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        if (!HandlersOn<T>(*o).empty()) return o;
    }
    return nullptr;
}

// Calls the enabled T components of this one object, without climbing to its parents. A null
// object is accepted and does nothing, so callers can pass on a search that found no target. A
// handler may destroy the object, so the handle is checked before each call and the remaining
// handlers are skipped once it is gone.
template <class T, class Call>
bool Execute(GameObject* object, Call call) {
    if (!object) return false;
    Handle<GameObject> alive(object);
    const auto handlers = HandlersOn<T>(*object);
    for (T* h : handlers) {
        if (!alive) break;
        call(*h);
    }
    return !handlers.empty();
}

}  // namespace

EventSystem::EventSystem() {
    // The detector is one static shared by the whole process, so presses left half way by an
    // earlier EventSystem would otherwise carry over.
    SwipeDetector::Instance().Reset();
    hook_ = Runtime::Current().AddFrameHook(FramePhase::BeforeUpdate, [this] {
        BeginFrame();
        ProcessQueued();
    });
}

EventSystem& EventSystem::Get() {
    return RuntimeService<EventSystem>::Get();
}

void EventSystem::InjectPointerDown(Vector2 screen, int id) {
    queue_.push_back({Kind::Down, screen, id});
}
void EventSystem::InjectPointerMove(Vector2 screen, int id) {
    queue_.push_back({Kind::Move, screen, id});
}
void EventSystem::InjectPointerUp(Vector2 screen, int id) {
    queue_.push_back({Kind::Up, screen, id});
}
void EventSystem::InjectScroll(Vector2 screen, Vector2 delta) {
    Raw raw{Kind::Scroll, screen};
    raw.delta = delta;
    queue_.push_back(raw);
}
void EventSystem::InjectKeyDown(KeyCode key) {
    Raw raw{Kind::KeyDown};
    raw.key = key;
    queue_.push_back(raw);
}
void EventSystem::InjectKeyUp(KeyCode key) {
    Raw raw{Kind::KeyUp};
    raw.key = key;
    queue_.push_back(raw);
}
void EventSystem::InjectText(std::string utf8) {
    Raw raw{Kind::Text};
    raw.text = std::move(utf8);
    queue_.push_back(raw);
}

void EventSystem::InjectClick(Vector2 screen, int id) {
    InjectPointerDown(screen, id);
    InjectPointerUp(screen, id);
}

void EventSystem::InjectDrag(Vector2 from, Vector2 to, int steps, int id) {
    InjectPointerDown(from, id);
    steps = std::max(1, steps);
    // Starts at 1 because the press already stands at `from`: (0, 0) to (100, 0) in 5 steps moves
    // to x = 20, 40, 60, 80 and 100, then releases at 100.
    for (int i = 1; i <= steps; ++i)
        InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps), id);
    InjectPointerUp(to, id);
}

void EventSystem::BeginFrame() {
    pressed_.clear();
    scrollDelta_ = {};
}

void EventSystem::ProcessQueued() {
    if (queue_.empty()) return;
    // Hits must see this frame's layout.
    if (RaycastTargets* targets = RaycastTargets::Current()) targets->PrepareHits();
    while (!queue_.empty()) {
        // Taken off the queue before it is dispatched, so an event injected by a handler lands
        // behind it and is handled in this same loop.
        const Raw raw = std::move(queue_.front());
        queue_.pop_front();
        Dispatch(raw);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    const RaycastTargets* targets = RaycastTargets::Current();
    return targets ? targets->RaycastAll(screen) : std::vector<RaycastResult>{};
}

RaycastResult EventSystem::TopHit(Vector2 screen) const {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* previous = selected_.get();
    // Stored before the callbacks, so a handler that asks for the selection gets the new object,
    // and one that selects that object again returns at the check above.
    selected_ = Handle<GameObject>(object);
    Execute<ISelectHandler>(previous, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

int EventSystem::touchCount() const {
    int n = 0;
    // Records stay in the map after a release, so the pressed flag decides, not the map's size.
    // The mouse has id -1 and is left out.
    for (const auto& [id, p] : pointers_) n += p.pressed && id >= 0 ? 1 : 0;
    return n;
}

Vector2 EventSystem::touchPosition(int index) const {
    int n = 0;
    // The map runs in ascending id: with fingers 0 and 2 down, index 1 gives finger 2.
    for (const auto& [id, p] : pointers_) {
        if (!p.pressed || id < 0) continue;
        if (n++ == index) return p.data.position;
    }
    return {};
}

void EventSystem::Dispatch(const Raw& raw) {
    switch (raw.kind) {
        case Kind::Down: {
            Pointer& p = pointers_[raw.pointerId];
            // Blank data for each press, so no click count, handle or flag of the previous one is
            // left in it.
            p.data = PointerEventData();
            p.data.pointerId = raw.pointerId;
            Press(p, raw.position);
            SwipeDetector::Instance().PointerDown(raw.position, raw.pointerId);
            break;
        }
        case Kind::Move: {
            // A move without a press makes a record that is not pressed; Drag then updates the
            // positions and stops there.
            Pointer& p = pointers_[raw.pointerId];
            p.data.pointerId = raw.pointerId;
            Drag(p, raw.position);
            SwipeDetector::Instance().PointerMove(raw.position, raw.pointerId);
            break;
        }
        case Kind::Up: {
            Pointer& p = pointers_[raw.pointerId];
            Release(p, raw.position);
            SwipeDetector::Instance().PointerUp(raw.position, raw.pointerId);
            break;
        }
        case Kind::Scroll: {
            scrollDelta_ = scrollDelta_ + raw.delta;
            PointerEventData data;
            data.position = raw.position;
            data.scrollDelta = raw.delta;
            data.pointerCurrentRaycast = TopHit(raw.position);
            GameObject* target = HandlerObject<IScrollHandler>(data.pointerCurrentRaycast.gameObject);
            Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
            break;
        }
        case Kind::KeyDown: {
            // Tested before the key joins held_, so a repeated KeyDown without a KeyUp between
            // does not count as a new press. The selected object is still told of the repeat,
            // which lets a held Backspace go on deleting.
            if (!held_.contains(raw.key)) pressed_.insert(raw.key);
            held_.insert(raw.key);
            Execute<ITextInputHandler>(selected_.get(), [&](ITextInputHandler& h) { h.OnKeyDown(raw.key); });
            break;
        }
        case Kind::KeyUp:
            // pressed_ keeps the key, so a tap that goes down and up within one frame is still
            // seen by KeyPressedThisFrame.
            held_.erase(raw.key);
            break;
        case Kind::Text:
            Execute<ITextInputHandler>(selected_.get(),
                                       [&](ITextInputHandler& h) { h.OnTextInput(raw.text); });
            break;
    }
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    p.pressed = true;
    lastPosition_ = position;
    d.position = d.pressPosition = position;
    d.delta = {};
    d.dragging = false;
    d.eligibleForClick = true;
    d.pointerCurrentRaycast = d.pointerPressRaycast = TopHit(position);
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    d.rawPointerPress = Handle<GameObject>(hit);

    // A press elsewhere takes the selection away from a field being edited.
    GameObject* selectable = HandlerObject<ISelectHandler>(hit);
    // With nothing selectable under the pointer this selects null, which clears the selection. It
    // happens before OnPointerDown is sent.
    if (selected_.get() != selectable) SetSelectedGameObject(selectable);

    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    // An object that handles clicks but not presses still has to be remembered here, or Release
    // would have nothing to compare its click target with.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    d.pointerPress = Handle<GameObject>(press);
    d.clickTime = Time::unscaledTime;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });

    // The drag target is searched for separately, so a button can hold the press while a scroll
    // view above it holds the drag.
    GameObject* drag = HandlerObject<IDragHandler>(hit);
    d.pointerDrag = Handle<GameObject>(drag);
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    lastPosition_ = position;
    if (!p.pressed) return;
    d.pointerCurrentRaycast = TopHit(position);
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    // Measured from the press point, not from the last move, so slow movement adds up: with a
    // threshold of 10, a pointer pressed at x = 100 and moved a pixel at a time begins its drag at
    // x = 110.
    if (!d.dragging && Vector2::Distance(d.pressPosition, position) >= pixelDragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A drag taken by another object (a scroll view under a button) ends the press: no click follows.
        if (d.pointerPress.get() && d.pointerPress.get() != drag) {
            Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    // The handle is read again because OnBeginDrag or OnPointerUp may have destroyed the object.
    // The move that begins a drag also delivers its first OnDrag.
    if (d.dragging && d.pointerDrag.get()) {
        Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Release(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    if (!p.pressed) return;
    // A release away from the last known position counts as a final move first, so a drag gets its
    // last stretch and a jump straight from press to release can still begin one.
    if (position.x != d.position.x || position.y != d.position.y) Drag(p, position);
    d.pointerCurrentRaycast = TopHit(position);
    GameObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(d.pointerCurrentRaycast.gameObject);
    // Pressing a button and sliding off it before the release gives OnPointerUp but no click, as
    // the click target is then another object or null.
    if (press && press == clickTarget && d.eligibleForClick) {
        ++d.clickCount;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging && d.pointerDrag.get()) {
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Cleared only after the handlers have run, so OnPointerUp, OnPointerClick and OnEndDrag can
    // still read whether a drag was under way.
    d.dragging = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    p.pressed = false;
}

}  // namespace engine
