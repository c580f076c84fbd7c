#pragma once
// A scroll view: dragging (or the wheel) moves its content inside the viewport, kept within bounds, with
// some glide after the finger lets go.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // its own rectangle when none
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    float scrollSensitivity = 20;
    UiEvent<Vector2> onValueChanged;

    void Awake() override;
    void LateUpdate() override;
    void RemapReferences(const InstanceMap& map) override;

    // 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    Vector2 velocity() const { return velocity_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    // Every move that dragging, the wheel, inertia or the spring back makes goes through here, so a
    // derived view can drop moves it does not want.
    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    RectTransform& View() const;
    // Content and view bounds in the view's local units.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move to be back in bounds (zero when it is).
    Vector2 OutOfBounds(Vector2 extraMove = {}) const;
    void MoveContent(Vector2 delta);
    float UnitsPerPixel() const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 lastContentPosition_;
    Vector2 lastNormalized_{-1, -1};
};

}  // namespace engine
