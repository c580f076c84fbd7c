#pragma once
// Single instances found through one door. Instance() returns the registered component, else an active
// one found among the loaded objects, else a new one on a hidden object of its own. A second instance
// that wakes while one is registered removes its whole object. Nothing here keeps objects across scene
// loads: once the registered object is gone the registration reads as absent and Instance() finds or
// makes a new one.

#include <string>

#include "engine/core/objects/GameObject.h"

namespace game {

// The door both single-instance bases share: the registered one, else an active one in the loaded
// scenes, else a new one on an object of its own.
template <class T>
T& FindOrCreateInstance(engine::Handle<T>& registered, const std::string& objectName, bool hidden) {
    if (T* existing = registered.get()) return *existing;
    if (T* found = engine::FindObjectOfType<T>()) {
        registered = found;
        return *found;
    }
    engine::GameObject& holder = engine::GameObject::Create(objectName);
    holder.hideInHierarchy = hidden;
    T& made = holder.AddComponent<T>();
    if (!registered) registered = &made;
    return *registered.get();
}

template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() { return FindOrCreateInstance(instance_, TypeLabel(), true); }

    // True when an instance is registered; unlike Instance() it never makes one.
    static bool Exists() { return static_cast<bool>(instance_); }

    // The type's name, as the component's label shows it between parentheses.
    std::string GetComponentName() const { return TypeName(); }

    void Awake() override { RegisterOrRemove(); }

protected:
    // The base's wake step; a subclass that replaces Awake skips it and is found lazily by Instance().
    void RegisterOrRemove() {
        if (!instance_) {
            instance_ = static_cast<T*>(this);
        } else if (instance_.get() != this) {
            engine::Destroy(gameObject());
        }
    }

    static std::string TypeLabel() {
        // The object created on demand carries the type's name, like the label of its component.
        std::string full = __PRETTY_FUNCTION__;
        const auto at = full.find("T = ");
        if (at == std::string::npos) return "Singleton";
        std::string name = full.substr(at + 4);
        name = name.substr(0, name.find_first_of(";]"));
        const auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    static inline engine::Handle<T> instance_;
};

}  // namespace game
