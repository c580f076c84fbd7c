/*
 * Turns anchors, pivot, size delta and anchored position into the localPosition that Transform
 * works with. Setters and tree walks end in Sync, which first lets Adopt take in any position
 * written directly, then recomputes localPosition from the parent's rectangle and reports shape
 * changes to FrameChanges. Sizes are not stored: rect() derives them from the parents on each
 * call. Since a child depends on its parent's rectangle and place, walks go from the top down, and
 * world queries sync the ancestors first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameChanges.h"
#include "engine/core/objects/GameObject.h"

namespace engine {

namespace {

// Null both for an object without a parent and for one under a plain Transform; either ends the
// climb through the rectangles.
const RectTransform* ParentRect(const Transform& t) {
    return dynamic_cast<const RectTransform*>(t.parent());
}

}  // namespace

// Calls rect() on the parent, which asks its own parent in turn, so the cost grows with depth.
// Tree walks pass the rectangle down instead.
Rect RectTransform::parentRect() const {
    const RectTransform* up = ParentRect(*this);
    return up ? up->rect() : Rect();
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 200 *
    // 0.5 + 20 = 120; a pivot of 0.5 puts the left edge at -60.
    const float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The point that the anchored position is measured from, in the parent's units around its pivot.
// Between stretched anchors it lies at the pivot's fraction: a parent from -100 to 100 with
// anchors 0 and 1 and pivot 0.25 gives -50.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    return {parent.x + parent.width * Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            parent.y + parent.height * Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::Adopt() const {
    // The test is repeated here so that an unmoved rectangle does not pay for the climb in
    // parentRect().
    if (adopt_ || localPosition.x != synced_.x || localPosition.y != synced_.y) Adopt(parentRect());
}

void RectTransform::Adopt(const Rect& parent) const {
    // Exact comparison is enough, as Sync stores the same values in both; a difference means
    // someone else wrote localPosition. z plays no part.
    if (adopt_ || localPosition.x != synced_.x || localPosition.y != synced_.y) {
        anchoredPosition_ = localPosition.xy() - AnchorReference(parent);
        synced_ = localPosition.xy();
        adopt_ = false;
    }
}

void RectTransform::Sync() {
    Sync(parentRect());
}

void RectTransform::Sync(const Rect& parent) {
    // Must come before localPosition is overwritten, or a position written directly would be lost.
    Adopt(parent);
    const Vector2 p = AnchorReference(parent) + anchoredPosition_;
    localPosition = Vector3{p.x, p.y, localPosition.z};
    synced_ = p;
    // A new size, anchor or pivot moves the children and may change a layout: the next pass runs. Every
    // rectangle it changes lies in this subtree, so the new placement alone tells the shapes below to
    // follow; shapes elsewhere are kept.
    if (rectChanged_) {
        rectChanged_ = false;
        TouchPlacement();
        FrameChanges::Resized(gameObject());
        if (HoldsOthers()) FrameChanges::Rectangles();
    }
}

bool RectTransform::HoldsOthers() const {
    return gameObject().childCount() > 0;
}

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Adopting has to use the old anchors: a directly written position was made against them, and
    // the new ones would turn it into a different anchored position. The other setters start with
    // this step for the same reason.
    Adopt();
    const Shape before = shape();
    anchorMin_ = v;
    NoteShape(before);
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Adopt();
    const Shape before = shape();
    anchorMax_ = v;
    NoteShape(before);
    Sync();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Adopt();
    const Shape before = shape();
    anchorMin_ = min;
    anchorMax_ = max;
    NoteShape(before);
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    Adopt();
    const Shape before = shape();
    pivot_ = v;
    NoteShape(before);
    Sync();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Adopt();
    anchoredPosition_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Adopt();
    const Shape before = shape();
    sizeDelta_ = v;
    NoteShape(before);
    Sync();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Adopt();
    const Shape before = shape();
    // Moves the lower-left edges and leaves the upper-right ones. With size 100, pivot 0.5 and
    // position 0, going from -50 to -70 is a shift of -20: size 120, position -10, and the upper
    // offset stays -10 + 60 = 50.
    const Vector2 shift = v - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Vector2::Scale(shift, Vector2::one() - pivot_);
    NoteShape(before);
    Sync();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Adopt();
    const Shape before = shape();
    // The mirror case: from 50 to 80 the shift is 30, giving size 130 and position 15, so the
    // lower offset stays 15 - 65 = -50.
    const Vector2 shift = v - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += Vector2::Scale(shift, pivot_);
    NoteShape(before);
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    const Shape before = shape();
    const Rect parent = parentRect();
    if (axis == Axis::Horizontal) {
        // The anchors already supply part of the size: for 150 in a parent 200 wide with anchors
        // half of it apart, the delta is 50.
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
    NoteShape(before);
    Sync();
}

void RectTransform::SyncUpwards() {
    // Ancestors go first, up to the first parent that is no RectTransform.
    if (auto* up = const_cast<RectTransform*>(ParentRect(*this))) up->SyncUpwards();
    Sync();
}

void RectTransform::SyncTree(GameObject& root) {
    if (auto* rt = dynamic_cast<RectTransform*>(&root.transform())) {
        rt->Sync();
        SyncChildren(root, rt->rect());
    } else {
        SyncChildren(root, Rect());
    }
}

void RectTransform::SyncTreeIfChanged(GameObject& root) {
    auto* rt = dynamic_cast<RectTransform*>(&root.transform());
    if (!rt) return SyncTree(root);
    if (rt->treeSynced_ == FrameChanges::rectangles()) {
        rt->Sync();
        return;
    }
    SyncTree(root);
    // Read after the walk: what the walk itself settled counts as seen.
    rt->treeSynced_ = FrameChanges::rectangles();
}

void RectTransform::SyncChildren(GameObject& object, const Rect& own) {
    // Each level's rectangle is worked out once for all its children, not again up the tree for each.
    for (int i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.GetChild(i);
        if (auto* rt = dynamic_cast<RectTransform*>(&child.transform())) {
            rt->Sync(own);
            SyncChildren(child, rt->RectIn(own));
        } else {
            // A plain Transform has no rectangle, so its children get an empty one, just as
            // parentRect() would give them.
            SyncChildren(child, Rect());
        }
    }
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    // TransformPoint goes through the ancestors' positions, which may be out of date since the
    // last pass. The const_cast lets a query refresh them.
    const_cast<RectTransform*>(this)->SyncUpwards();
    const Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin()}).xy(), TransformPoint({r.xMax(), r.yMin()}).xy(),
            TransformPoint({r.xMax(), r.yMax()}).xy(), TransformPoint({r.xMin(), r.yMax()}).xy()};
}

Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    // Starting from a real corner rather than zero keeps the origin out of the bounds. A square of
    // side 100 turned by 45 degrees comes out about 141 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const_cast<RectTransform*>(this)->SyncUpwards();
    const Vector3 scale = lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;  // shrunk to nothing (a window before it pops up)
    const Vector3 local = InverseTransformPoint(world);
    return rect().Contains(local.xy());
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    const_cast<RectTransform*>(this)->SyncUpwards();
    const Vector3 scale = lossyScale();
    // A zero scale cannot be inverted; `local` is left as the caller had it.
    if (scale.x == 0 || scale.y == 0) return false;
    local = InverseTransformPoint(screen).xy();
    return true;
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (const auto* rt = dynamic_cast<const RectTransform*>(&other)) {
        const Shape before = shape();
        anchorMin_ = rt->anchorMin_;
        anchorMax_ = rt->anchorMax_;
        pivot_ = rt->pivot_;
        anchoredPosition_ = rt->anchoredPosition_;
        sizeDelta_ = rt->sizeDelta_;
        // Copied along with the anchored position because Adopt judges localPosition by these two.
        synced_ = rt->synced_;
        adopt_ = rt->adopt_;
        NoteShape(before);
    } else {
        // A transform placed before keeps its place; one never moved starts at its anchors, as a new
        // rectangle does, whatever pivot its parent has.
        adopt_ = other.localPosition.x != 0 || other.localPosition.y != 0;
    }
    treeSynced_ = 0;
    if (HoldsOthers()) FrameChanges::Rectangles();
}

void RectTransform::OnParentChanged() {
    // Unless localPosition was written since the last sync, the anchored position is kept and the
    // place worked out anew against the new parent.
    Sync();
    // Under a parent of another size a stretched rectangle changes, whatever its own settings say.
    if (HoldsOthers()) FrameChanges::Rectangles();
}

}  // namespace engine
