#pragma once
// Originals and their copies, as Instantiate made them: every object and component of the copied tree
// maps to its counterpart. Components turn their references with it in RemapReferences.

#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class InstanceMap {
public:
    void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }
    // The copy of an object or component of the copied tree; null for anything outside it.
    Object* Find(const Object* original) const {
        const auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }
    // The counterpart in the copy, or the original itself when it lies outside the copied tree.
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        if (Object* copy = Find(original)) return dynamic_cast<T*>(copy);
        return original;
    }
    template <class T>
    void Remap(Handle<T>& reference) const {
        if (T* target = reference.get()) reference = Handle<T>(Map(target));
    }
    template <class T>
    void Remap(T*& reference) const {
        reference = Map(reference);
    }
    int size() const { return static_cast<int>(copies_.size()); }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
