#pragma once
// Position, rotation and scale relative to the parent object. UI objects use RectTransform instead.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Watched.h"
#include "engine/core/objects/Component.h"

namespace engine {

class Transform : public Component {
public:
    WatchedVector3 localPosition{this};
    WatchedVector3 localEulerAngles{this};  // degrees; the board is flat, so only z turns anything on screen
    WatchedVector3 localScale{this, Vector3::one()};

    // Moves on every change of this transform's own placement (not its parents').
    std::uint64_t placementVersion() const { return placementVersion_; }
    void OnWatchedChange(Change kind) override;
    // A new rectangle, parent or kind of transform: what is drawn below it is shaped again, nothing else.
    void TouchPlacement();

    inline Transform* parent() const;  // defined with GameObject
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // World space, through every parent.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotationZ() const;
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Copies the placement of another transform when a RectTransform replaces a plain one.
    virtual void CopyFrom(const Transform& other);
    // Called after the object moved to another parent.
    virtual void OnParentChanged() {}

protected:
    std::uint64_t placementVersion_ = 0;
};

}  // namespace engine

// Defined here, where both classes are complete whichever header came first.
#include "engine/core/objects/GameObject.h"

namespace engine {

inline Transform& GameObject::transform() const {
    return static_cast<Transform&>(*components_.front());
}

inline Transform& Component::transform() const {
    return gameObject_->transform();
}

inline Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

}  // namespace engine
