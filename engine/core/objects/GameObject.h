#pragma once
// A node of the scene graph: a name, a tag, a layer, an active flag, a parent, children and components.
// Every object has a Transform (UI objects a RectTransform) as its first component.

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // Creates an object under parent, or at the root of the active scene when parent is null.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    GameObject(const GameObject&) = delete;  // copies of live objects: Instantiate
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Kept inline: the drawing walks ask every object for these.
    inline Transform& transform() const;
    Scene* scene() const;

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const {
        if (index < 0 || index >= childCount()) return nullptr;
        return children_[static_cast<std::size_t>(index)].get();
    }
    std::vector<GameObject*> children() const;
    // Moves the object under another parent (null: the root of its scene).
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    // A negative or too large index puts the object last, in front of its siblings.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject& ancestor) const;
    // A child by a "/"-separated path of names below this object, inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    // The path of names from the scene root, "Canvas/MainMenu/Play".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }

    // Objects made behind the scenes (single instances created on demand) are hidden from listings.
    bool hideInHierarchy = false;
    // The UI notes where this subtree's graphics sit in the screen's list of what to draw, so a change
    // inside collects the list again from here only (set by the UI on the objects that change often).
    bool drawRangeKept = false;

private:
    // Small fields first, next to the two flags above, so a board's many objects carry no padding.
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    int layer_ = 0;

public:
    // An active object by name, or by "/"-separated path from a scene root, in any loaded scene.
    static GameObject* Find(std::string_view nameOrPath);

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend class ObjectCopier;
    friend void DontDestroyOnLoad(GameObject& object);

    explicit GameObject(std::string name);
    Component& AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void NotifyActivated();
    void NotifyDeactivated();
    void RunDestroyHooks();

    std::string name_;
    // Tags are few and shared by many objects: each object points at the one kept copy of its tag.
    const std::string* tag_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on root objects; children ask their root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Ends an object (and its children) at the end of the frame, or after a delay in game seconds.
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component);
// Ends an object now. Use sparingly: code running on it must not touch it afterwards.
void DestroyImmediate(GameObject& object);
// Keeps a root object (moved to the root if needed) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

// Visits every object of every loaded scene, parents before children.
void ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& visit);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"

namespace engine {

void WarnNotCopyable(const Component& original);

// How Instantiate copies a component of type T: by its copy constructor, or, for a type that cannot be
// copied, as a fresh one with a warning.
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        // Made in place, so the copy's watched fields know the copy they belong to while it is made.
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        const T& from = static_cast<const T&>(original);
        void* memory = ::operator new(sizeof(T));
        T* copy = nullptr;
        try {
            const WatchedCopyScope scope(&from, memory, sizeof(T));
            copy = new (memory) T(from);
        } catch (...) {
            ::operator delete(memory);
            throw;
        }
        return std::unique_ptr<Component>(copy);
    } else if constexpr (std::is_default_constructible_v<T>) {
        WarnNotCopyable(original);
        return std::make_unique<T>();
    } else {
        WarnNotCopyable(original);
        return nullptr;
    }
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->cloner_ = &CloneComponent<T>;
    return static_cast<T&>(AttachComponent(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyed_) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (const auto& child : children_) {
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* result = nullptr;
    ForEachObject(includeInactive, [&](GameObject& object) {
        if (result) return;
        for (const auto& c : object.components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (includeInactive || c->enabled()) {
                    result = t;
                    return;
                }
            }
        }
    });
    return result;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    ForEachObject(includeInactive, [&](GameObject& object) {
        for (T* t : object.GetComponents<T>()) result.push_back(t);
    });
    return result;
}

}  // namespace engine
