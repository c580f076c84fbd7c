/*
 * Converts points, positions, angles and scales between an object's own space and world space by
 * recursing through its parents, and passes hierarchy calls on to the owning GameObject. Nothing
 * in world space is cached; each query walks up the chain again. Changes to the watched fields
 * give the transform a new placement version.
 */
#include "engine/core/objects/Transform.h"

#include <cmath>

#include "engine/core/FrameChanges.h"
#include "engine/core/objects/GameObject.h"

namespace engine {

namespace {

// Turns v about the z axis and leaves z alone: (1, 0) by 90 degrees becomes (0, 1). Zero degrees
// returns v exactly, without rounding.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

void Transform::OnWatchedChange(Change kind) {
    placementVersion_ = FrameChanges::NextPlacement();
    Component::OnWatchedChange(kind);
}

void Transform::TouchPlacement() {
    placementVersion_ = FrameChanges::NextPlacement();
}

int Transform::childCount() const {
    return gameObject().childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject().GetChild(index);
    return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject().FindChild(path);
    return found ? &found->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // A null parent is passed on as null, not dereferenced.
    gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
    return gameObject().GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject().SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    gameObject().SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    gameObject().SetSiblingIndex(-1);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // The order is scale, turn, move. With scale 2, 90 degrees and position (5, 0), the point (1,
    // 0) goes to (2, 0), (0, 2), then (5, 2).
    Vector3 p = Rotate(Vector3::Scale(local, localScale), localEulerAngles.z) + localPosition;
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    // Parents are undone first, then this transform's move, turn and scale, the reverse of
    // TransformPoint.
    Vector3 p = up ? up->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localEulerAngles.z);
    // An axis scaled to zero has no inverse, so it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    // The object's own turn and scale don't move its origin, so only the parents apply.
    return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* up = parent();
    localPosition = up ? up->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
    const Transform* up = parent();
    return localEulerAngles.z + (up ? up->rotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? Vector3::Scale(up->lossyScale(), localScale) : localScale;
}

void Transform::CopyFrom(const Transform& other) {
    localPosition = other.localPosition;
    localEulerAngles = other.localEulerAngles;
    localScale = other.localScale;
}

}  // namespace engine
