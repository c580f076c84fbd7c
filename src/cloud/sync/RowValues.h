#pragma once
// Typed reads out of a fetched profile row. The row is outside input: an attribute that is absent
// gives nothing quietly, one that is there but does not hold its type gives nothing with one log line,
// so the caller keeps its local value either way.

#include <optional>
#include <string>
#include <string_view>

#include "cloud/CloudRecords.h"

namespace game {

// A 32-bit signed whole number (the N value; a text value holding the digits is taken too).
std::optional<int> RowInt(const CloudItem& row, std::string_view name);
// The S value; a number is taken as its text.
std::optional<std::string> RowText(const CloudItem& row, std::string_view name);
// The BOOL value (a text "True" or "False" is taken too).
std::optional<bool> RowBool(const CloudItem& row, std::string_view name);

// The decimal text of a 32-bit signed whole number, nothing else; nothing for any other text.
std::optional<int> ParseInt32(std::string_view text);

}  // namespace game
