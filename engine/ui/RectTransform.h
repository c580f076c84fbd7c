#pragma once
// Placement of a UI object inside its parent's rectangle: anchors (fractions of the parent), a pivot
// (fraction of its own rectangle), an anchored position (pivot relative to the anchors), a size delta
// (size beyond the anchors' span), plus the scale and rotation of Transform. y grows upwards.
//
// The anchored position is the truth; localPosition follows from it and the parent's rectangle and is
// brought up to date by every setter and by the canvas pass each frame. Code that writes localPosition (or
// the world position) directly is honoured: the next read or pass takes it back into the anchored position.

#include <array>
#include <cstdint>

#include "engine/core/objects/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Edges relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position, so the rectangle moves around the pivot.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Own rectangle in local units around the pivot: x, y are its lower-left corner.
    Rect rect() const;
    // The parent's rectangle (empty at the origin when the parent is no RectTransform).
    Rect parentRect() const;
    // Corners in world units (screen pixels for a screen canvas), counter-clockwise from the lower-left.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // Whether a world point falls inside the (possibly turned) rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

    // A screen point (pixels, origin bottom-left) in this rectangle's local units; false when the rectangle
    // is shrunk to nothing. The UI's world is screen pixels, so no camera is needed.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const { return ContainsWorldPoint(screen); }

    // Recomputes localPosition from the anchors for this object and its RectTransform ancestors.
    void SyncUpwards();
    // Recomputes localPosition for every RectTransform of a subtree, parents first.
    static void SyncTree(GameObject& root);
    // The same, but a subtree this walked already is walked again only after a rectangle somewhere changed
    // in a way that moves what lies below it (FrameChanges::rectangles); the root itself is always synced.
    static void SyncTreeIfChanged(GameObject& root);

    void CopyFrom(const Transform& other) override;
    void OnParentChanged() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    void Adopt() const;
    void Sync();
    // The same, with the parent's rectangle known (a subtree walk hands each level's down).
    void Adopt(const Rect& parent) const;
    void Sync(const Rect& parent);
    Rect RectIn(const Rect& parent) const;
    static void SyncChildren(GameObject& object, const Rect& own);
    // Whether placements below this one depend on its rectangle.
    bool HoldsOthers() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 synced_;      // localPosition as last written here
    mutable bool adopt_ = false;  // take localPosition as the truth at the next read
    // Anchors, pivot or size changed since the last sync: one flag instead of a copy of the rectangle, as
    // a board's many cells each carry one.
    bool rectChanged_ = false;
    std::uint64_t treeSynced_ = 0;  // FrameChanges::rectangles() after SyncTreeIfChanged walked from here

    using Shape = std::array<float, 8>;
    Shape shape() const {
        return {anchorMin_.x, anchorMin_.y, anchorMax_.x, anchorMax_.y, pivot_.x, pivot_.y, sizeDelta_.x,
                sizeDelta_.y};
    }
    void NoteShape(const Shape& before) {
        if (shape() != before) rectChanged_ = true;
    }
};

}  // namespace engine
