#pragma once
// Objects of the scene graph and handles to them that read as absent once the object is gone.

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() = default;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (alive_) *alive_ = false;
    }

protected:
    // A copy is another object: handles to the original never see it.
    Object(const Object& /*original*/) {}

private:
    template <class T>
    friend class Handle;
    // Reads false once the object is gone; handles share it. Made for the first handle and given back
    // when the last one lets go, so the many objects nothing watches for long (a board's wall and floor
    // parts, walked once by activation) keep no allocation for it.
    const std::shared_ptr<bool>& AliveToken() const {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }
    mutable std::shared_ptr<bool> alive_;
};

// A non-owning reference that reads as null after its object has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object) {
        if (object) {
            owner_ = object;
            alive_ = owner_->AliveToken();
        }
    }
    Handle(T& object) : Handle(&object) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}
    Handle(const Handle& other) = default;
    Handle(Handle&& other) noexcept
        : object_(other.object_), owner_(other.owner_), alive_(std::move(other.alive_)) {}
    Handle& operator=(const Handle& other) {
        if (this != &other) {
            Release();
            object_ = other.object_;
            owner_ = other.owner_;
            alive_ = other.alive_;
        }
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Release();
            object_ = other.object_;
            owner_ = other.owner_;
            alive_ = std::move(other.alive_);
        }
        return *this;
    }
    ~Handle() { Release(); }

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { *this = Handle(); }

private:
    // The last handle of a living object hands its token back.
    void Release() {
        if (alive_ && *alive_ && alive_.use_count() == 2) owner_->alive_.reset();
        alive_.reset();
    }

    T* object_ = nullptr;
    const Object* owner_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
