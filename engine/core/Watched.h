#pragma once
// Public fields that tell their component when they are written, so a frame redoes only what changed.
// They read like the plain values they hold: `image.color = c`, `t.localPosition.x += 2`, `text.text ==
// "Go"`.

#include <cstddef>
#include <ostream>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

// What a write changes: a placement, only the picture, or the layout (sizes and text) too.
// Structure: what is drawn, in which order and how see-through (canvas groups, sorting), but no size.
enum class Change : unsigned char { Placement, Picture, Structure, Layout };

// Implemented by Component; a watched field calls it after its value really changed.
class ChangeListener {
public:
    virtual void OnWatchedChange(Change kind) = 0;

protected:
    ~ChangeListener() = default;
};

// Tells the owner; a field copied on its own (a plain value bound to nobody) tells everyone instead (the
// next frame lays out and redraws everything), so a change is never lost.
void Tell(ChangeListener* owner, Change kind);

// While a whole component is copied (an instantiated clone), the watched fields copied with it belong to
// the copy: each tells the copy, as the original's fields tell the original. Fields copied anywhere else
// stay bound to nobody.
class WatchedCopyScope {
public:
    WatchedCopyScope(const void* original, void* copy, std::size_t size)
        : from_(static_cast<const char*>(original)), to_(static_cast<char*>(copy)), size_(size),
          outer_(current_) {
        current_ = this;
    }
    ~WatchedCopyScope() { current_ = outer_; }
    WatchedCopyScope(const WatchedCopyScope&) = delete;
    WatchedCopyScope& operator=(const WatchedCopyScope&) = delete;

    // The owner a field made at `field` as a copy of the one at `original` reports to.
    static ChangeListener* OwnerOfCopy(const void* original, const void* field, ChangeListener* owner) {
        const WatchedCopyScope* scope = current_;
        if (!scope || !owner) return nullptr;
        const char* o = static_cast<const char*>(original);
        const char* f = static_cast<const char*>(field);
        const char* listener = reinterpret_cast<const char*>(owner);
        const bool inOriginal = o >= scope->from_ && o < scope->from_ + scope->size_ &&
                                listener >= scope->from_ && listener < scope->from_ + scope->size_;
        if (!inOriginal || f != scope->to_ + (o - scope->from_)) return nullptr;
        return reinterpret_cast<ChangeListener*>(scope->to_ + (listener - scope->from_));
    }

private:
    const char* from_;
    char* to_;
    std::size_t size_;
    const WatchedCopyScope* outer_;
    static inline thread_local const WatchedCopyScope* current_ = nullptr;
};

template <class T>
class Watched {
public:
    Watched(ChangeListener* owner, Change kind, T value = T())
        : value_(std::move(value)), owner_(owner), kind_(kind) {}
    // A copy is a plain value bound to nobody, unless it is part of a copied component (see
    // WatchedCopyScope).
    Watched(const Watched& other)
        : value_(other.value_), owner_(WatchedCopyScope::OwnerOfCopy(&other, this, other.owner_)),
          kind_(other.kind_) {}
    Watched& operator=(const Watched& other) { return *this = other.value_; }
    Watched& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            Tell(owner_, kind_);
        }
        return *this;
    }
    template <class U>
    Watched& operator=(U&& value) requires(!std::is_same_v<std::decay_t<U>, Watched> &&
                                           !std::is_same_v<std::decay_t<U>, T> &&
                                           std::is_assignable_v<T&, U>) {
        T converted = value_;
        converted = std::forward<U>(value);
        return *this = converted;
    }
    // A component made as a copy of another points its copied fields at itself.
    void Bind(ChangeListener* owner) { owner_ = owner; }
    // The value's own emptying calls, told like any other write: `text.clear()`, `sprite.reset()`.
    void clear() requires requires(T& v) { v.clear(); }
    { *this = T(); }
    void reset() requires requires(T& v) { v.reset(); }
    { *this = T(); }
    operator const T&() const { return value_; }
    // Also reads as whatever the value itself converts to (a string as a string_view).
    template <class U>
    requires(!std::is_same_v<U, T> && !std::is_same_v<U, bool> && !std::is_arithmetic_v<T> &&
             std::is_convertible_v<const T&, U>)
    operator U() const {
        return value_;
    }
    const T& get() const { return value_; }
    // Pointer-like values (shared pointers to sprites, materials) read through to what they point at.
    auto operator->() const {
        if constexpr (requires { value_.operator->(); }) {
            return value_.operator->();
        } else {
            return &value_;
        }
    }
    decltype(auto) operator*() const requires requires(const T& v) { *v; }
    { return *value_; }
    explicit operator bool() const
        requires(!std::is_same_v<T, bool> && std::is_constructible_v<bool, const T&>) {
        return static_cast<bool>(value_);
    }
    Watched& operator+=(const T& v) { return *this = value_ + v; }
    Watched& operator-=(const T& v) { return *this = value_ - v; }

    template <class U>
    friend bool operator==(const Watched& a, const U& b) {
        return a.value_ == b;
    }
    friend std::ostream& operator<<(std::ostream& out, const Watched& w) {
        if constexpr (std::is_enum_v<T>) {
            return out << static_cast<long long>(w.value_);
        } else if constexpr (requires { out << w.value_; }) {
            return out << w.value_;
        } else {
            return out << "?";
        }
    }

private:
    T value_;
    ChangeListener* owner_;
    Change kind_;
};

// One float of a watched vector or colour; Offset is its distance from the start of the whole.
template <class Whole, std::size_t Offset>
class WatchedPart {
public:
    WatchedPart() = default;
    // Explicit, so `flag ? part : 1.0f` reads the part as a float instead of being ambiguous.
    explicit WatchedPart(float v) : v_(v) {}
    WatchedPart(const WatchedPart&) = default;
    WatchedPart& operator=(const WatchedPart& other) { return *this = other.v_; }
    operator float() const { return v_; }
    WatchedPart& operator=(float v) {
        if (v_ != v) {
            v_ = v;
            reinterpret_cast<Whole*>(reinterpret_cast<char*>(this) - Offset)->Notify();
        }
        return *this;
    }
    // Stores without telling anyone; the whole reports once.
    void Set(float v) { v_ = v; }
    WatchedPart& operator+=(float v) { return *this = v_ + v; }
    WatchedPart& operator-=(float v) { return *this = v_ - v; }
    WatchedPart& operator*=(float v) { return *this = v_ * v; }
    WatchedPart& operator/=(float v) { return *this = v_ / v; }

private:
    float v_ = 0;
};

class WatchedVector3 {
public:
    WatchedVector3(ChangeListener* owner, Vector3 v = {}) : owner_(owner), x(v.x), y(v.y), z(v.z) {}
    WatchedVector3(const WatchedVector3& other)
        : owner_(WatchedCopyScope::OwnerOfCopy(&other, this, other.owner_)), x(other.x), y(other.y), z(other.z) {}
    WatchedVector3& operator=(const WatchedVector3& other) { return *this = Vector3(other); }
    WatchedVector3& operator=(Vector3 v) {
        if (x.operator float() == v.x && y.operator float() == v.y && z.operator float() == v.z) return *this;
        Silent(v);
        Notify();
        return *this;
    }
    void Bind(ChangeListener* owner) { owner_ = owner; }
    operator Vector3() const { return {x, y, z}; }
    Vector2 xy() const { return {x, y}; }
    float magnitude() const { return Vector3(*this).magnitude(); }
    Vector3 operator+(Vector3 o) const { return Vector3(*this) + o; }
    Vector3 operator-(Vector3 o) const { return Vector3(*this) - o; }
    Vector3 operator*(float s) const { return Vector3(*this) * s; }
    Vector3 operator/(float s) const { return Vector3(*this) / s; }
    WatchedVector3& operator+=(Vector3 o) { return *this = Vector3(*this) + o; }
    bool operator==(Vector3 o) const { return Vector3(*this) == o; }
    void Notify() { Tell(owner_, Change::Placement); }

    void Silent(Vector3 v) {
        x.Set(v.x);
        y.Set(v.y);
        z.Set(v.z);
    }

    ChangeListener* owner_;  // public only so the layout stays standard and the parts find it
    WatchedPart<WatchedVector3, sizeof(ChangeListener*)> x;
    WatchedPart<WatchedVector3, sizeof(ChangeListener*) + sizeof(float)> y;
    WatchedPart<WatchedVector3, sizeof(ChangeListener*) + 2 * sizeof(float)> z;
};

class WatchedColor {
public:
    WatchedColor(ChangeListener* owner, Color c = Color::white())
        : owner_(owner), r(c.r), g(c.g), b(c.b), a(c.a) {}
    WatchedColor(const WatchedColor& other)
        : owner_(WatchedCopyScope::OwnerOfCopy(&other, this, other.owner_)),
          r(other.r), g(other.g), b(other.b), a(other.a) {}
    WatchedColor& operator=(const WatchedColor& other) { return *this = Color(other); }
    WatchedColor& operator=(Color c) {
        if (Color(*this) == c) return *this;
        Silent(c);
        Notify();
        return *this;
    }
    void Bind(ChangeListener* owner) { owner_ = owner; }
    operator Color() const { return {r, g, b, a}; }
    bool operator==(Color o) const { return Color(*this) == o; }
    void Notify() { Tell(owner_, Change::Picture); }

    void Silent(Color c) {
        r.Set(c.r);
        g.Set(c.g);
        b.Set(c.b);
        a.Set(c.a);
    }

    ChangeListener* owner_;  // public only so the layout stays standard and the parts find it
    WatchedPart<WatchedColor, sizeof(ChangeListener*)> r;
    WatchedPart<WatchedColor, sizeof(ChangeListener*) + sizeof(float)> g;
    WatchedPart<WatchedColor, sizeof(ChangeListener*) + 2 * sizeof(float)> b;
    WatchedPart<WatchedColor, sizeof(ChangeListener*) + 3 * sizeof(float)> a;
};

static_assert(std::is_standard_layout_v<WatchedVector3> && std::is_standard_layout_v<WatchedColor>);
static_assert(offsetof(WatchedVector3, y) == sizeof(ChangeListener*) + sizeof(float));
static_assert(offsetof(WatchedVector3, z) == sizeof(ChangeListener*) + 2 * sizeof(float));
static_assert(offsetof(WatchedColor, a) == sizeof(ChangeListener*) + 3 * sizeof(float));

}  // namespace engine
