#pragma once
// JSON for the engine and the game. Game code uses engine::Json (nlohmann's value type) through this
// header only, so the library stays a detail of the engine that can be swapped in one place.
//
// Parsing outside input goes through ParseJson, which reports errors instead of throwing and refuses
// text nested deeper or larger than its limits before building anything (printing a deeply nested
// value again would run out of stack). Reading a
// member of the wrong type with get<T>() still throws; prefer value("key", fallback) or check with
// is_number() / is_string() first. Numbers are written and read the same under every locale.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

using Json = nlohmann::json;

struct JsonLimits {
    std::size_t maxDepth = 64;  // arrays and objects inside one another
    std::size_t maxBytes = std::size_t(16) << 20;
};

Result<Json> ParseJson(std::string_view text, JsonLimits limits = {});
// Compact unless indent >= 0; bad UTF-8 in strings is replaced rather than thrown about.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace engine
