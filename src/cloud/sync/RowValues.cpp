/*
 * Finds an attribute by name and converts it by the kind it is stored as; numbers are held as text
 * and go through ParseInt32. The three readers share one order: an absent name returns before
 * anything is logged, and a value that cannot be converted passes through Refuse once.
 */
#include "cloud/sync/RowValues.h"

#include <charconv>

#include "engine/core/Log.h"

namespace game {

namespace {

// The pointer leads into the row itself, so it must not outlive the row.
const engine::cloud::DbValue* Find(const CloudItem& row, std::string_view name) {
    const auto found = row.find(std::string(name));
    return found == row.end() ? nullptr : &found->second;
}

void Refuse(std::string_view name, std::string_view expected) {
    engine::Log::Warning("profile sync: row attribute \"" + std::string(name) + "\" is not " +
                         std::string(expected) + "; the local value stays");
}

}  // namespace

std::optional<int> ParseInt32(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "12a". 2147483648 fails with a range error, and a leading space or plus sign is refused too,
    // while "-5" is taken.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<int> RowInt(const CloudItem& row, std::string_view name) {
    const engine::cloud::DbValue* value = Find(row, name);
    if (!value) return std::nullopt;
    using Kind = engine::cloud::DbValue::Kind;
    std::optional<int> number;
    // Other kinds leave the number empty and so share the refusal of a text that does not parse.
    if (value->kind == Kind::Number || value->kind == Kind::Text) number = ParseInt32(value->text);
    if (!number) Refuse(name, "a whole number");
    return number;
}

std::optional<std::string> RowText(const CloudItem& row, std::string_view name) {
    const engine::cloud::DbValue* value = Find(row, name);
    if (!value) return std::nullopt;
    using Kind = engine::cloud::DbValue::Kind;
    if (value->kind == Kind::Text || value->kind == Kind::Number) return value->text;
    Refuse(name, "a text");
    return std::nullopt;
}

std::optional<bool> RowBool(const CloudItem& row, std::string_view name) {
    const engine::cloud::DbValue* value = Find(row, name);
    if (!value) return std::nullopt;
    using Kind = engine::cloud::DbValue::Kind;
    if (value->kind == Kind::Boolean) return value->boolean;
    // The spelling is exact: a text "true" is refused.
    if (value->kind == Kind::Text && (value->text == "True" || value->text == "False"))
        return value->text == "True";
    Refuse(name, "a boolean");
    return std::nullopt;
}

}  // namespace game
