#pragma once
// A value or a one-line reason why there is none. Parsing and I/O return this instead of throwing.

#include <optional>
#include <string>
#include <utility>

namespace engine {

struct Error {
    std::string message;
};

inline Error Fail(std::string message) {
    return Error{std::move(message)};
}

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T value_or(T fallback) const { return ok() ? *value_ : std::move(fallback); }

    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }

    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

// Success or a reason, for operations that return nothing else.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error.message)), failed_(true) {}
    static Status Ok() { return Status(); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace engine
