#pragma once
// Objects to bytes and back, in the machine's own layout: for plain values that are written and read by
// the same build only (nothing in the game stores such bytes yet). Text travels as its bytes.

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace game {

class MySerializer {
public:
    MySerializer() = delete;

    static engine::Bytes GetDataBytes(std::string_view text) {
        const engine::ByteView bytes = engine::AsBytes(text);
        return {bytes.begin(), bytes.end()};
    }
    static std::string GetObjFromBytes(engine::ByteView bytes) { return engine::AsText(bytes); }

    template <class T>
    requires std::is_trivially_copyable_v<T>
    static engine::Bytes GetDataBytes(const T& value) {
        engine::Bytes bytes(sizeof(T));
        std::memcpy(bytes.data(), &value, sizeof(T));
        return bytes;
    }
    // Bytes of another size are refused rather than read past their end.
    template <class T>
    requires std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>
    static engine::Result<T> GetObjFromBytes(engine::ByteView bytes) {
        if (bytes.size() != sizeof(T)) {
            return engine::Fail("expected " + std::to_string(sizeof(T)) + " bytes, got " +
                                std::to_string(bytes.size()));
        }
        T value{};
        std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }
};

}  // namespace game
