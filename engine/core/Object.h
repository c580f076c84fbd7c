#pragma once
// Objects of the scene graph and handles to them that read as absent once the object is gone.

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() = default;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

protected:
    // A copy is another object: handles to the original never see it.
    Object(const Object& /*original*/) {}

private:
    template <class T>
    friend class Handle;
    // Expires together with the object; handles watch it.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// A non-owning reference that reads as null after its object has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object) {
        if (object) alive_ = static_cast<const Object*>(object)->alive_;
    }
    Handle(T& object) : Handle(&object) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return alive_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { *this = Handle(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
