#pragma once
// A behaviour attached to a GameObject. The runtime calls its hooks in this order:
// Awake (once, when its object is first active), OnEnable, Start (once, before its first Update),
// Update and LateUpdate each frame, OnDisable, OnDestroy; OnApplicationPause and OnApplicationFocus
// when the app goes to or comes back from the background.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Watched.h"

namespace engine {

class GameObject;
class InstanceMap;
class Transform;

// The kinds the UI's drawing walk looks for on every object; asking a component its kind is one call where a
// type test per kind walks the class tree of every component it fails on.
enum class UiRole : std::uint8_t { None, Graphic, Canvas, CanvasGroup, Mask };

class Component : public Object, public ChangeListener {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // False only while a component is being made, before it is put on its object.
    bool attached() const { return gameObject_ != nullptr; }
    inline Transform& transform() const;  // defined with GameObject
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Gone already, though still listed on its object until the end of the frame.
    bool destroyed() const { return destroyed_; }

    virtual UiRole uiRole() const { return UiRole::None; }

    // The type's own name without namespaces, as reports and lookups by type name show it.
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The runtime calls Update and LateUpdate only on components that override them: the base versions
    // take the component off the frame's lists the first time they run.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // On a copy made by Instantiate, after the whole copy is built and before its Awake: references
    // to objects and components inside the copied tree are turned to their counterparts in the copy
    // (references outside it stay). Components holding such references override this.
    virtual void RemapReferences(const InstanceMap& /*map*/) {}

    // Routines. Starting one on an inactive object logs a warning and does nothing.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Methods reachable by name, for Invoke and friends.
    void RegisterMethod(std::string name, std::function<void()> method);
    template <class T>
    void RegisterMethod(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        RegisterMethod(std::move(name), [self, method] { (self->*method)(); });
    }
    bool HasMethod(std::string_view name) const;
    // Calls a registered method now; false (with a warning) when there is none of that name.
    bool CallMethod(std::string_view name);

    // Timed calls on game time. They keep running while the object is inactive and end with the component.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // A watched field of this component changed; by default the next frame redraws (and lays out again).
    void OnWatchedChange(Change kind) override;

protected:
    // Copies the settings only: the copy belongs to no object yet, has run no hooks, and has no
    // registered methods (its Awake registers them), routines or timed calls.
    Component(const Component& original);

private:
    friend class GameObject;
    friend class Runtime;
    friend class ObjectCopier;
    using Cloner = std::unique_ptr<Component> (*)(const Component& original);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;  // set by AddComponent for the component's own type
    // Made by the first RegisterMethod: most components (a board's many shapes) never register one.
    std::unique_ptr<std::map<std::string, std::function<void()>, std::less<>>> methods_;
    // Places in the runtime's update lists (-1: not listed), and whether the base hooks ran. The flags sit
    // together after them, so a component carries no padding between its fields.
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;

    // OnEnable is about to run / OnDisable has run: joins or leaves the frame's lists.
    void MarkEnabled();
    void MarkDisabled();
};

}  // namespace engine

#include "engine/core/objects/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
