/*
 * Parses JSON text under limits and prints it back, without letting the parser's exceptions out.
 * The text is checked for size, then scanned for nesting, and only then parsed, so a refused text
 * builds no values.
 */
#include "engine/codec/Json.h"

#include <algorithm>

namespace engine {

namespace {

// The deepest nesting of arrays and objects in the text, brackets inside strings not counted. Stops
// counting once past the limit.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    // Quotes are tracked so that brackets in strings do not count, and escapes so that \" does not
    // end a string. {"a":[1]} gives 2.
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Result<Json> ParseJson(std::string_view text, JsonLimits limits) {
    if (text.size() > limits.maxBytes) {
        return Fail("JSON refused: " + std::to_string(text.size()) + " bytes, more than " +
                    std::to_string(limits.maxBytes));
    }
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        return Fail("JSON refused: nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        return Fail(std::string("JSON does not parse: ") + error.what());
    }
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
