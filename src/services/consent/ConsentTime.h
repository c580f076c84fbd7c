#pragma once
// The consent record's time stamps: whole seconds since 1970-01-01 00:00:00 as decimal text, "NULL"
// when unset. Reading and writing them never depends on the device's language or number format.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace game::consent_time {

inline constexpr const char* kUnset = "NULL";

// The seconds of a stamp: an optional sign and decimal digits that fit 64 bits, nothing else.
std::optional<std::int64_t> ParseSeconds(std::string_view stamp);
// Neither empty nor "NULL".
bool IsSet(std::string_view stamp);
// The whole seconds of a date-time, taken as it stands (no time-zone change); the fraction is cut.
std::string FromDateTime(engine::DateTime dateTime);
// 1970-01-01 plus the stamp's seconds; none when the stamp is not a whole number.
std::optional<engine::DateTime> ToDateTime(std::string_view stamp);

}  // namespace game::consent_time
